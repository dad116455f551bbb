// PNG files into RGBA8 textures (rows bottom-up, as Texture2D keeps them). Used by the texture
// cache; refusals come back as values, never as exceptions, so bad level data cannot crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/TextureLoad.h"

namespace engine {

class PngDecoder {
 public:
  static constexpr int kMaxSide = 4096;  // pixels; larger pictures are refused before decoding

  // Decodes PNG bytes already in memory; `name` is the file they came from, for messages. A
  // picture whose RGBA pixels would take more than `budgetBytes` is refused, overBudget set.
  static TextureLoad Decode(const std::vector<uint8_t>& bytes, const std::string& name,
                            size_t budgetBytes = SIZE_MAX);
  // Reads and decodes a file: refuses a missing or unreadable file, one that is not a regular
  // file (a named pipe would never end), one that is not a PNG or whose chunks do not fit in
  // it, and one of no pixels or larger than kMaxSide on either side.
  static TextureLoad Load(const std::filesystem::path& file, size_t budgetBytes = SIZE_MAX);
};

}  // namespace engine
