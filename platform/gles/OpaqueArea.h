// Where a texture is opaque: for each of its first mip levels, a rectangle of texture
// coordinates inside which every texel a bilinear sample reads has full coverage (alpha, or
// the mask value of a mask). The world pass draws that part of a quad unblended, in front of
// what it covers, and blends only the rest around it.
#pragma once

#include <cstdint>

namespace platform::gles {

// A rectangle of texture coordinates, [u0, u1] x [v0, v1]; empty when u0 >= u1 or v0 >= v1.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;

  static UvRect Whole() { return {0, 0, 1, 1}; }
  bool empty() const { return u0 >= u1 || v0 >= v1; }
  UvRect Intersect(const UvRect& other) const;
};

// Where, in a mip level's texels, a texture lies: all the level, or less when the level holds
// room around the texture (an atlas's block). Empty means all of it.
struct TexelWindow {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class OpaqueArea {
 public:
  static constexpr int kLevels = 5;  // mip levels looked at; past them nothing counts as opaque

  // Nothing is opaque.
  OpaqueArea() = default;
  static OpaqueArea Everywhere();

  // Looks at the next level, largest first (width x height texels, `stride` bytes apart from
  // `coverage`, the first coverage byte), up to kLevels of the `levelCount` the texture has:
  // finds a large rectangle of full coverage by shrinking the whole level a line at a time,
  // always on the side whose edge is least covered. `window` is where the texture lies in the
  // level; none means all of it.
  void Measure(const uint8_t* coverage, int width, int height, int stride, int levelCount,
               TexelWindow window = {});

  // In an atlas the levels past those measured mix in the texture's neighbours: nothing is
  // known of them. Elsewhere they average this texture's texels alone.
  void EndAtMeasuredLevels() { endsAtMeasured_ = true; }

  // The part opaque at every level up to `level`, which a sample at a level of detail up to
  // `level` reads from; empty when `level` is past the levels looked at.
  UvRect UpTo(int level) const;
  // Opaque all over at every level: a texture whose first level is, outside an atlas.
  bool everywhere() const { return everywhere_ && !endsAtMeasured_; }

 private:
  UvRect levels_[kLevels];
  int measured_ = 0;
  int levelCount_ = 0;
  bool everywhere_ = false;  // the first level measured is covered all over
  bool endsAtMeasured_ = false;
};

}  // namespace platform::gles
