// Fuzz target: the bytes of a texture file through the PNG decoder, with its size caps.
// Besides not crashing, hanging or reserving memory it should not: a picture that decodes has
// a size within the caps and exactly its pixels; a refusal says what is wrong in one line.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/PngDecoder.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const engine::TextureLoad load = engine::PngDecoder::Decode(bytes, "fuzz.png");
  if (!load.ok()) {
    FUZZ_CHECK(!load.problem.empty() && load.problem.find('\n') == std::string::npos);
    return 0;
  }
  const engine::Texture2D& texture = *load.texture;
  FUZZ_CHECK(texture.width() >= 1 && texture.width() <= engine::PngDecoder::kMaxSide);
  FUZZ_CHECK(texture.height() >= 1 && texture.height() <= engine::PngDecoder::kMaxSide);
  FUZZ_CHECK(texture.pixels().size() ==
             static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4);
  return 0;
}
