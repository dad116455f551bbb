/*
 * Holds a texture's pixels and reads them as colours; the size stays fixed, while the mutable
 * pixel buffer can be emptied and refilled through const pointers.
 */
#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <cassert>

namespace engine {

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)) {
  assert(width_ > 0 && height_ > 0);
  assert(rgba_.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
}

Color Texture2D::GetPixel(int x, int y) const {
  assert(!rgba_.empty() && "the pixels of a texture only drawn were released");
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // At width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::ReleasePixels() const {
  // Swapping with an empty temporary gives up the storage; clear() would keep the capacity.
  std::vector<uint8_t>().swap(rgba_);
}

bool Texture2D::RestorePixels(std::vector<uint8_t> rgba) const {
  if (rgba.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) return false;
  rgba_ = std::move(rgba);
  return true;
}

}  // namespace engine
