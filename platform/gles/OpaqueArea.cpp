#include "platform/gles/OpaqueArea.h"

#include <algorithm>

namespace platform::gles {

namespace {

constexpr uint8_t kFull = 255;

}  // namespace

UvRect UvRect::Intersect(const UvRect& other) const {
  return {std::max(u0, other.u0), std::max(v0, other.v0), std::min(u1, other.u1),
          std::min(v1, other.v1)};
}

OpaqueArea OpaqueArea::Everywhere() {
  OpaqueArea area;
  area.everywhere_ = true;
  return area;
}

void OpaqueArea::Measure(const uint8_t* coverage, int width, int height, int stride, int levelCount,
                         TexelWindow window) {
  if (measured_ >= kLevels || width <= 0 || height <= 0) return;
  levelCount_ = levelCount;
  auto full = [&](int x, int y) {
    const size_t texel =
        static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    return coverage[texel * static_cast<size_t>(stride)] == kFull;
  };
  // The share of a line's texels that are not fully covered.
  auto rowGaps = [&](int y, int x0, int x1) {
    int gaps = 0;
    for (int x = x0; x < x1; ++x) gaps += !full(x, y);
    return static_cast<float>(gaps) / static_cast<float>(x1 - x0);
  };
  auto columnGaps = [&](int x, int y0, int y1) {
    int gaps = 0;
    for (int y = y0; y < y1; ++y) gaps += !full(x, y);
    return static_cast<float>(gaps) / static_cast<float>(y1 - y0);
  };
  // Half-open texel bounds, moved in a line at a time on the side whose edge is most
  // uncovered: a transparent margin goes at once, and a rounded corner costs each of its
  // sides a little rather than one side all of it.
  int x0 = 0, y0 = 0, x1 = width, y1 = height;
  while (x0 < x1 && y0 < y1) {
    const float gaps[4] = {columnGaps(x0, y0, y1), columnGaps(x1 - 1, y0, y1), rowGaps(y0, x0, x1),
                           rowGaps(y1 - 1, x0, x1)};
    int worst = 0;
    for (int side = 1; side < 4; ++side)
      if (gaps[side] > gaps[worst]) worst = side;
    if (gaps[worst] == 0) break;
    if (worst == 0) ++x0;
    if (worst == 1) --x1;
    if (worst == 2) ++y0;
    if (worst == 3) --y1;
  }
  const bool whole = x0 == 0 && y0 == 0 && x1 == width && y1 == height;
  if (measured_ == 0) everywhere_ = whole;
  UvRect& rect = levels_[measured_++];
  if (x0 >= x1 || y0 >= y1) {
    rect = {};
    return;
  }
  if (window.x1 <= window.x0 || window.y1 <= window.y0)
    window = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  // A bilinear sample reads the texel beyond the one it falls in: one texel less on every
  // side that moved in (at the level's own edge a sample clamps to the edge texel).
  const float w = window.x1 - window.x0, h = window.y1 - window.y0;
  auto u = [&](int x, int in) { return (static_cast<float>(x + in) - window.x0) / w; };
  auto v = [&](int y, int in) { return (static_cast<float>(y + in) - window.y0) / h; };
  rect = {x0 == 0 ? 0 : u(x0, 1), y0 == 0 ? 0 : v(y0, 1), x1 == width ? 1 : u(x1, -1),
          y1 == height ? 1 : v(y1, -1)};
}

UvRect OpaqueArea::UpTo(int level) const {
  // Smaller levels average the larger ones: a texture opaque at its first is opaque at all.
  if (everywhere() || (everywhere_ && level < measured_)) return UvRect::Whole();
  if (measured_ == 0) return {};
  // A sample never reads past the texture's last level; past the levels looked at, nothing
  // is known.
  if (level >= measured_) {
    if (endsAtMeasured_ || measured_ < levelCount_) return {};
    level = measured_ - 1;
  }
  UvRect rect = levels_[0];
  for (int l = 1; l <= level; ++l) rect = rect.Intersect(levels_[l]);
  return rect;
}

}  // namespace platform::gles
