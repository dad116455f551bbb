#include "game/scene/HudArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace game::hud_art {

namespace {

using engine::Color;
using engine::TexturePtr;

// Coverage of a shape given by its signed distance in pixels (negative inside).
float Coverage(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
  float qx = std::fabs(x) - (halfW - radius);
  float qy = std::fabs(y) - (halfH - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Paints `color` where `shape` (pixel centre -> coverage) covers, over a transparent image.
TexturePtr Paint(int width, int height, Color color,
                 const std::function<float(float, float)>& shape) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float a = shape(x + 0.5f, y + 0.5f) * color.a;
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<uint8_t>(color.r * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(color.g * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(color.b * 255 + 0.5f);
      p[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
    }
  return std::make_shared<engine::Texture2D>(width, height, std::move(rgba));
}

float CapsuleDistance(float px, float py, float ax, float ay, float bx, float by, float radius) {
  return SegmentDistance(px, py, ax, ay, bx, by) - radius;
}

// A shape given by its signed distance in pixels, filled with `fill` inside an outline of
// `width` pixels in `outline`, over a transparent image.
TexturePtr PaintOutlined(int size, Color fill, Color outline, float width,
                         const std::function<float(float, float)>& distance) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = distance(x + 0.5f, y + 0.5f);
      Color c = Color::LerpUnclamped(outline, fill, Coverage(d + width));
      float a = Coverage(d) * c.a;
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
      p[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
    }
  return std::make_shared<engine::Texture2D>(size, size, std::move(rgba));
}

}  // namespace

TexturePtr Panel(int width, int height, int radius) {
  float hw = width * 0.5f, hh = height * 0.5f;
  return Paint(width, height, Color::white(), [=](float x, float y) {
    return Coverage(RoundedBoxDistance(x - hw, y - hh, hw - 1, hh - 1, static_cast<float>(radius)));
  });
}

TexturePtr Dot(int size, bool full, Color color) {
  float c = size * 0.5f, r = size * 0.5f - 2, ring = size * 0.12f;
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
      float kx = s * (0.53f + 0.1f * k);
      d = std::min(d, CapsuleDistance(x, y, kx, s * 0.46f, kx, s * 0.4f, finger * 0.85f));
    }
    d = std::min(d,
                 CapsuleDistance(x, y, s * 0.34f, s * 0.32f, s * 0.24f, s * 0.44f, finger * 0.8f));
    // The cuff.
    return std::min(
        d, RoundedBoxDistance(x - s * 0.53f, y - s * 0.1f, s * 0.17f, s * 0.07f, s * 0.02f));
  });
}

}  // namespace game::hud_art
