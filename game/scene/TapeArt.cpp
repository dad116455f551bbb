#include "game/scene/TapeArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace game::tape_art {

namespace {

constexpr float kTooth = 6;       // pixels between two points of a torn end
constexpr float kToothDepth = 4;  // pixels a torn end's teeth reach in
constexpr float kOpacity = 0.78f;

// How far in from the left or right edge the torn end is at row y.
float TornEnd(float y) {
  float phase = std::fmod(y, kTooth) / kTooth;
  return 2 + kToothDepth * std::fabs(phase * 2 - 1);
}

}  // namespace

engine::TexturePtr Tape(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float inside =
          std::min(px - TornEnd(py), static_cast<float>(width) - px - TornEnd(py + kTooth / 2));
      const float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
      const float weave = 0.92f + 0.08f * std::sin(px * 1.7f) * std::sin(py * 2.3f);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = p[1] = p[2] = static_cast<uint8_t>(255 * weave);
      p[3] = static_cast<uint8_t>(255 * kOpacity * coverage + 0.5f);
    }
  return std::make_shared<engine::Texture2D>(width, height, std::move(rgba));
}

}  // namespace game::tape_art
