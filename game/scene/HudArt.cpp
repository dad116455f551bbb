#include "game/scene/HudArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/scene/Painting.h"

namespace game::hud_art {

namespace {

using engine::Color;
using engine::TexturePtr;

using painting::Coverage;
using painting::RoundedBoxDistance;

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Paints `color` where `shape` (pixel centre -> coverage) covers, over a transparent image.
template <class CoverageAt>
TexturePtr Paint(int width, int height, Color color, const CoverageAt& shape) {
  return painting::Paint(width, height, "hud picture", [&](float x, float y) {
    return Color{color.r, color.g, color.b, shape(x, y) * color.a};
  });
}

float CapsuleDistance(float px, float py, float ax, float ay, float bx, float by, float radius) {
  return SegmentDistance(px, py, ax, ay, bx, by) - radius;
}

// A shape given by its signed distance in pixels, filled with `fill` inside an outline of
// `width` pixels in `outline`, over a transparent image.
template <class DistanceTo>
TexturePtr PaintOutlined(int size, Color fill, Color outline, float width,
                         const DistanceTo& distance) {
  return painting::Paint(size, size, "hud picture", [&](float x, float y) {
    float d = distance(x, y);
    Color c = Color::LerpUnclamped(outline, fill, Coverage(d + width));
    return Color{c.r, c.g, c.b, Coverage(d) * c.a};
  });
}

// Distance to a five-pointed star of outer radius `r` centred at the origin, point up.
float StarDistance(float x, float y, float r) {
  constexpr float kPi = 3.14159265f;
  constexpr float kInner = 0.45f;  // inner radius over outer
  float angle = std::atan2(x, y);  // 0 at the top point, clockwise
  float sector = 2 * kPi / 5;
  float a = std::fmod(std::fabs(angle) + sector / 2, sector) - sector / 2;  // 0 on a point
  float radius = std::hypot(x, y);
  float px = radius * std::cos(a), py = radius * std::fabs(std::sin(a));
  // Signed distance to the edge from the point (r, 0) to the inner corner at half a sector.
  float ex = r * kInner * std::cos(sector / 2) - r, ey = r * kInner * std::sin(sector / 2);
  return ((px - r) * ey - py * ex) / std::hypot(ex, ey);
}

}  // namespace

TexturePtr Panel(int width, int height, int radius) {
  float hw = static_cast<float>(width) * 0.5f, hh = static_cast<float>(height) * 0.5f;
  return Paint(width, height, Color::white(), [=](float x, float y) {
    return Coverage(RoundedBoxDistance(x - hw, y - hh, hw - 1, hh - 1, static_cast<float>(radius)));
  });
}

PanelArt SquarePanel(int size, int radius) {
  return {Panel(size, size, radius), radius};
}

TexturePtr Dot(int size, bool full, Color color) {
  float s = static_cast<float>(size), c = s * 0.5f, r = s * 0.5f - 2, ring = s * 0.12f;
  return Paint(size, size, color, [=](float x, float y) {
    float d = std::hypot(x - c, y - c) - r;
    return full ? Coverage(d) : Coverage(std::fabs(d + ring * 0.5f) - ring * 0.5f);
  });
}

TexturePtr Tick(int size, Color color) {
  float s = static_cast<float>(size), w = s * 0.09f;
  return Paint(size, size, color, [=](float x, float y) {
    float d = std::min(SegmentDistance(x, y, s * 0.2f, s * 0.5f, s * 0.42f, s * 0.26f),
                       SegmentDistance(x, y, s * 0.42f, s * 0.26f, s * 0.8f, s * 0.74f));
    return Coverage(d - w);
  });
}

TexturePtr CutoutPhase(int size) {
  float s = static_cast<float>(size), c = s * 0.5f, half = s * 0.36f, line = s * 0.05f;
  return Paint(size, size, Color::white(), [=](float x, float y) {
    // A dashed square: the line along which a picture is cut out.
    float d = std::fabs(RoundedBoxDistance(x - c, y - c, half, half, s * 0.06f)) - line;
    float along = (std::fabs(x - c) > std::fabs(y - c) ? y : x) / (s * 0.14f);
    bool gap = std::fmod(along, 1.0f) > 0.6f;
    return gap ? 0.0f : Coverage(d);
  });
}

TexturePtr PastePhase(int size) {
  float s = static_cast<float>(size), c = s * 0.5f;
  return Paint(size, size, Color::white(), [=](float x, float y) {
    float page = RoundedBoxDistance(x - c, y - c * 0.92f, s * 0.34f, s * 0.3f, s * 0.05f);
    float pin = std::hypot(x - c, y - s * 0.8f) - s * 0.1f;
    return std::max(Coverage(page), Coverage(pin));
  });
}

TexturePtr Hand(int size, Color fill, Color outline) {
  const float s = static_cast<float>(size);
  const float tipX = kHandTipX * s, tipY = kHandTipY * s;
  const float finger = s * 0.075f;  // radius of the fingers
  return PaintOutlined(size, fill, outline, s * 0.03f, [=](float x, float y) {
    float d = CapsuleDistance(x, y, tipX, tipY - finger, tipX, s * 0.5f, finger);
    d = std::min(d,
                 RoundedBoxDistance(x - s * 0.52f, y - s * 0.36f, s * 0.2f, s * 0.19f, s * 0.08f));
    // The three folded fingers, knuckles along the top of the fist, and the thumb.
    for (int k = 0; k < 3; ++k) {
      float kx = s * (0.53f + 0.1f * static_cast<float>(k));
      d = std::min(d, CapsuleDistance(x, y, kx, s * 0.46f, kx, s * 0.4f, finger * 0.85f));
    }
    d = std::min(d,
                 CapsuleDistance(x, y, s * 0.34f, s * 0.32f, s * 0.24f, s * 0.44f, finger * 0.8f));
    // The cuff.
    return std::min(
        d, RoundedBoxDistance(x - s * 0.53f, y - s * 0.1f, s * 0.17f, s * 0.07f, s * 0.02f));
  });
}

TexturePtr Star(int size, Color color) {
  float s = static_cast<float>(size), c = s * 0.5f, r = s * 0.47f;
  Color rim{color.r * 0.75f, color.g * 0.6f, color.b * 0.5f, 1};
  return PaintOutlined(size, color, rim, s * 0.06f,
                       [=](float x, float y) { return StarDistance(x - c, y - c, r); });
}

TexturePtr Coin(int size) {
  float s = static_cast<float>(size), c = s * 0.5f, r = s * 0.47f;
  const Color dark{0.78f, 0.5f, 0.08f, 1}, gold{1, 0.8f, 0.2f, 1}, light{1, 0.93f, 0.55f, 1};
  return painting::Paint(size, size, "coin", [=](float x, float y) {
    float dx = x - c, dy = y - c;
    float d = std::hypot(dx, dy) - r;
    // Lit from the top left: brighter where the face turns towards it.
    float lit = std::clamp(0.5f + (dy - dx) / (2.8f * r), 0.0f, 1.0f);
    Color face = Color::LerpUnclamped(gold, light, lit * 0.6f);
    Color col = Color::LerpUnclamped(dark, face, Coverage(d + s * 0.08f));
    float star = StarDistance(dx, dy, r * 0.55f);
    col = Color::LerpUnclamped(col, Color::LerpUnclamped(dark, light, 0.35f + 0.3f * lit),
                               Coverage(star) * 0.8f);
    return Color{col.r, col.g, col.b, Coverage(d)};
  });
}

}  // namespace game::hud_art
