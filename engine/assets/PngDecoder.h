// PNG files into RGBA8 textures (rows bottom-up, as Texture2D keeps them). Used by the texture
// cache; refusals come back as values, never as exceptions, so bad level data cannot crash.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/TextureLoad.h"

namespace engine {

class PngDecoder {
 public:
  static constexpr int kMaxSide = 4096;  // pixels; larger pictures are refused before decoding

  // Decodes PNG bytes already in memory; `name` is the file they came from, for messages.
  static TextureLoad Decode(const std::vector<uint8_t>& bytes, const std::string& name);
  // Reads and decodes a file: refuses a missing or unreadable file, one that is not a PNG, and
  // one larger than kMaxSide on either side.
  static TextureLoad Load(const std::filesystem::path& file);
};

}  // namespace engine
