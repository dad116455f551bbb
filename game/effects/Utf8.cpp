/*
 * Takes the length from the lead byte's high bits, then falls back to one byte if the text ends
 * early or a later byte is no continuation.
 */
#include "game/effects/Utf8.h"

namespace game {

// `at` must be below text.size(), as the lead byte is read unchecked.
size_t Utf8CharacterSize(std::string_view text, size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  size_t size = lead < 0x80           ? 1
                : (lead >> 5) == 0x6  ? 2
                : (lead >> 4) == 0xE  ? 3
                : (lead >> 3) == 0x1E ? 4
                                      : 0;
  if (size == 0 || at + size > text.size()) return 1;
  for (size_t k = 1; k < size; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 1;
  return size;
}

}  // namespace game
