// What the scene's painters share: a texture painted pixel by pixel from a function of the
// pixel's centre, the coverage of a shape from its signed distance (anti-aliased edges), the
// distance to a rounded box, and a small hash for grain that is the same on every run. The
// desk, the book, the tray and the HUD's pictures are painted with them. All of it is in this
// header, so that a painter's body and what it calls are compiled into its loop over the
// pixels: the scene's pictures are about a million pixels in all.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

namespace game::painting {

// `colour(x, y)` is called with each pixel's centre (x right, y up from the bottom row) and
// returns its straight colour, alpha included, which is stored.
template <class ColourAt>
engine::TexturePtr Paint(int width, int height, const char* name, const ColourAt& colour) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  auto channel = [](float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
  };
  uint8_t* p = rgba.data();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, p += 4) {
      const engine::Color c = colour(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      p[0] = channel(c.r);
      p[1] = channel(c.g);
      p[2] = channel(c.b);
      p[3] = channel(c.a);
    }
  return std::make_shared<engine::Texture2D>(width, height, std::move(rgba), name);
}

// Coverage of a shape given by its signed distance in pixels (negative inside).
inline float Coverage(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Signed distance to a box of half-size (halfW, halfH) with corners of `radius`, centred at the
// origin.
inline float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
  float qx = std::fabs(x) - (halfW - radius);
  float qy = std::fabs(y) - (halfH - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// In [0, 1], the same for the same pixel on every run.
inline float Hash(uint32_t x, uint32_t y) {
  uint32_t h = x * 374761393u + y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

}  // namespace game::painting
