#include "app/FingerReach.h"

#include <algorithm>
#include <cmath>

#include "app/StateReading.h"

namespace finger_reach {

namespace {

using engine::Vector2;
using nlohmann::json;
using namespace state_reading;

// Points a side of the grid tried over a picture's quad, and the share of it kept clear of at
// each edge (a finger at the very edge may land beside the picture).
constexpr int kGrid = 11;
constexpr float kInset = 0.05f;

bool ReadCorners(const json& value, Shape& shape) {
  if (!value.is_array() || value.size() < 3) return false;
  for (const json& corner : value) {
    Vector2 p;
    if (!Point(corner, p)) return false;
    shape.corners.push_back(p);
  }
  return true;
}

float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.x < kScreen.x && p.y >= 0 && p.y < kScreen.y;
}

bool Shape::Contains(Vector2 p) const {
  // Inside a convex polygon: on the same side of every edge, whichever way round it runs.
  bool left = false, right = false;
  for (size_t i = 0; i < corners.size(); ++i) {
    const float side = Cross(corners[i], corners[(i + 1) % corners.size()], p);
    left = left || side > 0;
    right = right || side < 0;
  }
  return !(left && right);
}

std::vector<Shape> HudCovers(const json& state) {
  std::vector<Shape> covers;
  for (const json& cover : At(At(At(state, keys::kWindows), keys::kGameplay), keys::kCovers)) {
    Vector2 low, high;
    if (Point(At(cover, keys::kMin), low) && Point(At(cover, keys::kMax), high))
      covers.push_back({{low, {high.x, low.y}, high, {low.x, high.y}}});
  }
  return covers;
}

Reach TouchPoint(Vector2 at, const std::vector<Shape>& covers) {
  if (!OnScreen(at)) return {std::nullopt, "lies off the screen"};
  if (std::any_of(covers.begin(), covers.end(), [at](const Shape& s) { return s.Contains(at); }))
    return {std::nullopt, "is covered"};
  return {at, {}};
}

Reach TouchPicture(const json& picture, const json& page, const std::vector<Shape>& covers) {
  Shape drawn;
  Vector2 centre;
  if (!ReadCorners(At(picture, keys::kDrawn), drawn) || drawn.corners.size() != 4 ||
      !Point(At(picture, keys::kScreen), centre))
    return {std::nullopt, "is not drawn"};
  std::vector<Shape> over = covers;
  for (const json& other : At(page, keys::kPictures)) {
    Shape shape;
    if (&other != &picture && Flag(other, keys::kActive) &&
        ReadCorners(At(other, keys::kDrawn), shape))
      over.push_back(std::move(shape));
  }
  // The centre, then a grid over the quad, in its own corners' frame.
  const std::vector<Vector2>& c = drawn.corners;
  std::vector<Vector2> tries{centre};
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      const float u = kInset + (1 - 2 * kInset) * static_cast<float>(i) / (kGrid - 1);
      const float v = kInset + (1 - 2 * kInset) * static_cast<float>(j) / (kGrid - 1);
      tries.push_back(Lerp(Lerp(c[0], c[1], u), Lerp(c[3], c[2], u), v));
    }
  auto away = [centre](Vector2 q) { return std::hypot(q.x - centre.x, q.y - centre.y); };
  std::optional<Vector2> best;
  bool seen = false;
  for (Vector2 p : tries) {
    if (!OnScreen(p)) continue;
    seen = true;
    if (std::any_of(over.begin(), over.end(), [p](const Shape& s) { return s.Contains(p); }))
      continue;
    if (!best || away(p) < away(*best)) best = p;
  }
  if (best) return {best, {}};
  return {std::nullopt, seen ? "is covered wherever it is on the screen" : "lies off the screen"};
}

}  // namespace finger_reach
