// An axis-aligned rectangle: its bottom-left corner and its size. UI rectangles on the screen
// are in pixels with the origin at the bottom left.
#pragma once

#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float _x, float _y, float _width, float _height)
      : x(_x), y(_y), width(_width), height(_height) {}

  // A rectangle mirrored by a negative scale has a negative size; these still give its edges.
  constexpr float xMin() const { return std::min(x, x + width); }
  constexpr float xMax() const { return std::max(x, x + width); }
  constexpr float yMin() const { return std::min(y, y + height); }
  constexpr float yMax() const { return std::max(y, y + height); }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // The bottom and left edges are inside, the top and right ones outside, so rectangles that
  // share an edge never both contain a point, and an empty one contains nothing.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }

  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
