/*
 * Box-filters interleaved bytes, two source rows at a time, into tightly packed output.
 */
#include "platform/gles/MipLevel.h"

#include <algorithm>
#include <cstddef>

namespace platform::gles {

void HalveLevel(const uint8_t* from, int width, int height, int channels, uint8_t* to) {
  const auto texel = static_cast<size_t>(channels);
  const size_t stride = static_cast<size_t>(width) * texel;
  const int toWidth = std::max(1, width / 2), toHeight = std::max(1, height / 2);
  for (int y = 0; y < toHeight; ++y) {
    // The clamp only acts on a side of one texel, whose line is then counted twice. An odd side
    // loses its last line: 5 texels give 2, read from 0 to 3.
    const uint8_t* row0 = from + stride * static_cast<size_t>(std::min(2 * y, height - 1));
    const uint8_t* row1 = from + stride * static_cast<size_t>(std::min(2 * y + 1, height - 1));
    for (int x = 0; x < toWidth; ++x) {
      const size_t left = static_cast<size_t>(std::min(2 * x, width - 1)) * texel;
      const size_t right = static_cast<size_t>(std::min(2 * x + 1, width - 1)) * texel;
      // Adding 2 before dividing rounds to nearest: a sum of 2 gives 1, not 0.
      for (size_t c = 0; c < texel; ++c)
        *to++ = static_cast<uint8_t>(
            (row0[left + c] + row0[right + c] + row1[left + c] + row1[right + c] + 2) / 4);
    }
  }
}

}  // namespace platform::gles
