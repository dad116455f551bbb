/*
 * Add turns each visible quad into four edge inequalities and a bounding box, both drawn in by the
 * margin, and Hide tests a candidate's corners against them. Because occluders are convex, four
 * corners inside mean that the whole candidate is inside.
 */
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
  // The sum is twice the signed area, positive when anticlockwise: a 10 by 10 square gives 200 or
  // -200. Quads under one square pixel are dropped below.
  for (int i = 0; i < 4; ++i) area += Cross(quad.corners[i], quad.corners[(i + 1) % 4]);
  if (std::fabs(area) < 2 * kMargin * kMargin) return;
  // Swapping two opposite corners reverses the direction around the quad.
  if (area < 0) std::swap(turned.corners[1], turned.corners[3]);
  Occluder occluder{};
  occluder.minX = occluder.minY = 1e30f;
  occluder.maxX = occluder.maxY = -1e30f;
  for (int e = 0; e < 4; ++e) {
    const engine::Vector2 from = turned.corners[e];
    const engine::Vector2 edge = turned.corners[(e + 1) % 4] - from;
    const float length = std::sqrt(edge.x * edge.x + edge.y * edge.y);
    if (length <= 0) return;
    // Anticlockwise: the inside is to the left of every edge.
    occluder.a[e] = -edge.y / length;
    occluder.b[e] = edge.x / length;
    // For an edge from (0, 0) to (10, 0) the normal is (0, 1) and c is 1, so a point needs y >= 1.
    occluder.c[e] = occluder.a[e] * from.x + occluder.b[e] * from.y + kMargin;
    occluder.minX = std::fmin(occluder.minX, from.x);
    occluder.minY = std::fmin(occluder.minY, from.y);
    occluder.maxX = std::fmax(occluder.maxX, from.x);
    occluder.maxY = std::fmax(occluder.maxY, from.y);
  }
  occluder.minX += kMargin;
  occluder.minY += kMargin;
  occluder.maxX -= kMargin;
  occluder.maxY -= kMargin;
  occluders_.push_back(occluder);
}

bool ScreenOccluders::Hide(const ScreenQuad& quad) const {
  if (!quad.visible) return false;
  float minX = quad.corners[0].x, minY = quad.corners[0].y, maxX = minX, maxY = minY;
  for (const engine::Vector2& p : quad.corners) {
    minX = std::fmin(minX, p.x);
    minY = std::fmin(minY, p.y);
    maxX = std::fmax(maxX, p.x);
    maxY = std::fmax(maxY, p.y);
  }
  for (const Occluder& o : occluders_) {
    // A cheap rejection first; a slanted quad fills only part of its bounds, so the edges still
    // have to be tested.
    if (minX < o.minX || minY < o.minY || maxX > o.maxX || maxY > o.maxY) continue;
    bool inside = true;
    for (int e = 0; e < 4 && inside; ++e)
      for (const engine::Vector2& p : quad.corners)
        if (o.a[e] * p.x + o.b[e] * p.y < o.c[e]) inside = false;
    // One occluder must hold the whole quad; two that cover it only together do not count.
    if (inside) return true;
  }
  return false;
}

}  // namespace platform::gles
