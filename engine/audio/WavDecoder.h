// WAV files into clips: RIFF WAVE with 16-bit PCM samples, one or two channels (two are
// averaged to one), at 8000 to 192000 samples a second. That is what the game's sound
// generator writes; anything else is refused with a reason, never with an exception.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/ClipLoad.h"

namespace engine {

class WavDecoder {
 public:
  static constexpr uintmax_t kMaxFileBytes = 16u << 20;  // a short effect is far below this

  // Decodes WAV bytes already in memory; `file` names them in messages and the clip is named
  // after its stem.
  static ClipLoad Decode(std::span<const uint8_t> bytes, const std::string& file);
  // Reads and decodes a file; refuses a missing or unreadable one and one over kMaxFileBytes.
  static ClipLoad Load(const std::filesystem::path& file);
};

}  // namespace engine
