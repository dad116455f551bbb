/*
 * Turns a bottom-up RGBA frame into an opaque PNG in two stages: the rows are flipped into a copy,
 * then encoded into a string that is written out in one go. Each stage that fails fills `error`
 * and ends the call.
 */
#include "platform/gles/PngFile.h"

#include <stb_image_write.h>

#include <string>

#include "engine/core/OutputFile.h"

namespace platform::gles {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  const size_t stride = static_cast<size_t>(width) * 4;
  // The signs are tested first because a negative size cast to size_t would become huge. A longer
  // buffer passes, and its extra bytes are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < stride * static_cast<size_t>(height)) {
    error = path + ": no frame to write";
    return false;
  }
  // PNG rows go from the top down.
  std::vector<uint8_t> flipped(stride * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // With height 3, output row 0 reads input row 2 and row 2 reads row 0.
    const uint8_t* from = rgba.data() + stride * static_cast<size_t>(height - 1 - y);
    uint8_t* to = flipped.data() + stride * static_cast<size_t>(y);
    for (size_t i = 0; i < stride; i += 4) {
      to[i] = from[i];
      to[i + 1] = from[i + 1];
      to[i + 2] = from[i + 2];
      to[i + 3] = 255;
    }
  }
  // Made in memory and written by us: stb's own file writer does not check its writes.
  std::string png;
  const auto append = [](void* out, void* bytes, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(),
                              static_cast<int>(stride))) {
    error = path + ": the screenshot cannot be encoded";
    return false;
  }
  // An empty string means success here; other text is the reason, passed on in `error`.
  if (const std::string problem = engine::WriteWholeFile(path, png); !problem.empty()) {
    error = path + ": the screenshot cannot be written (" + problem + ")";
    return false;
  }
  return true;
}

}  // namespace platform::gles
