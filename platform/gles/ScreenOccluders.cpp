#include "platform/gles/ScreenOccluders.h"

#include <cmath>
#include <utility>

namespace platform::gles {

namespace {

float Cross(engine::Vector2 a, engine::Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

void ScreenOccluders::Add(const ScreenQuad& quad) {
  if (!quad.visible) return;
  ScreenQuad turned = quad;
  float area = 0;
  for (int i = 0; i < 4; ++i) area += Cross(quad.corners[i], quad.corners[(i + 1) % 4]);
  if (std::fabs(area) < 2 * kMargin * kMargin) return;
  if (area < 0) std::swap(turned.corners[1], turned.corners[3]);
  quads_.push_back(turned);
}

bool ScreenOccluders::Hide(const ScreenQuad& quad) const {
  if (!quad.visible) return false;
  for (const ScreenQuad& occluder : quads_) {
    bool inside = true;
    for (int e = 0; e < 4 && inside; ++e) {
      engine::Vector2 from = occluder.corners[e];
      engine::Vector2 edge = occluder.corners[(e + 1) % 4] - from;
      float length = std::sqrt(edge.x * edge.x + edge.y * edge.y);
      if (length <= 0) {
        inside = false;
        break;
      }
      // Anticlockwise: the inside is to the left of every edge.
      for (const engine::Vector2& corner : quad.corners)
        if (Cross(edge, corner - from) < kMargin * length) inside = false;
    }
    if (inside) return true;
  }
  return false;
}

}  // namespace platform::gles
