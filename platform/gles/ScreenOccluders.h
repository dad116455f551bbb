// What the world pass has already drawn opaque in front, as the screen sees it: convex quads
// in pixels. A part of the scene that lies wholly inside one of them would be hidden by the
// depth test anyway, so it is skipped before it costs anything: the pictures of the pages
// under the top page, the middle of a shadow under its page.
#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace platform::gles {

// Four corners in order around; `visible` is false when a corner lies behind the camera.
struct ScreenQuad {
  engine::Vector2 corners[4];
  bool visible = false;
};

class ScreenOccluders {
 public:
  static constexpr float kMargin = 1;  // pixels: rasterising rounds to pixel centres

  ScreenOccluders() { occluders_.reserve(64); }

  void Clear() { occluders_.clear(); }
  void Add(const ScreenQuad& quad);
  // Whether `quad` lies inside one occluder, at least kMargin from its edges.
  bool Hide(const ScreenQuad& quad) const;

 private:
  // An occluder as its edges' lines: a point p is inside when a x + b y >= c for all four,
  // (a, b) the edge's inward unit normal and c already holding the margin.
  struct Occluder {
    float a[4], b[4], c[4];
    float minX, minY, maxX, maxY;  // its bounds, less the margin
  };

  std::vector<Occluder> occluders_;  // capacity kept
};

}  // namespace platform::gles
