// The next smaller mip level of a texture level: each texel the rounded mean of the (up to)
// four under it, a side of one texel staying one. Every mip chain of the renderer is made
// with it, on premultiplied colours or on masks alike.
#pragma once

#include <cstdint>

namespace platform::gles {

// Writes max(1, width / 2) x max(1, height / 2) texels of `channels` bytes into `to`.
void HalveLevel(const uint8_t* from, int width, int height, int channels, uint8_t* to);

}  // namespace platform::gles
