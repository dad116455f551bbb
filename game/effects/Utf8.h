// Walking UTF-8 text one whole character at a time, for the labels that type their text out
// (the typewriter, the dialogue balloon): a label never shows half of a character. The typing
// pace counts 16-bit units, in which a character outside the basic plane is two.
#pragma once

#include <cstddef>
#include <string_view>

namespace game {

// The bytes of the character that starts at `at` (1 to 4). A byte that begins no well-formed
// character is a character of its own, so every text can be walked to its end.
size_t Utf8CharacterSize(std::string_view text, size_t at);

// The 16-bit units of a character of `size` bytes: two for the four-byte ones, else one.
inline int Utf16Units(size_t size) {
  return size == 4 ? 2 : 1;
}

}  // namespace game
