/*
 * Fills a texture from a colour function, with helpers that turn a pixel's position into a
 * distance, a distance into an opacity, and a pixel's indices into repeatable noise.
 */
#include "game/scene/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::painting {

engine::TexturePtr Paint(int width, int height, const char* name,
                         const std::function<engine::Color(float, float)>& colour) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  auto channel = [](float v) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and 1 stays 255 because the cast
    // drops the fraction.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      engine::Color c = colour(x + 0.5f, y + 0.5f);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = channel(c.r);
      p[1] = channel(c.g);
      p[2] = channel(c.b);
      p[3] = channel(c.a);
    }
  return std::make_shared<engine::Texture2D>(width, height, std::move(rgba), name);
}

float Coverage(float distance) {
  // The edge is one pixel wide: -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
  float qx = std::fabs(x) - (halfW - radius);
  float qy = std::fabs(y) - (halfH - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  // With half-sizes 10 and 6 and radius 2, the point (10, 0) gives 2 + 0 - 2 = 0, on the edge; the
  // centre gives 0 - 4 - 2 = -6.
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Hash(uint32_t x, uint32_t y) {
  uint32_t h = x * 374761393u + y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

}  // namespace game::painting
