#include "game/scene/DeskArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/scene/Painting.h"

namespace game::desk_art {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kGrainSwing = 6;      // pixels the grain swings up and down along a plank
constexpr float kGrainDepth = 0.55f;  // how dark the streaks of the grain get
constexpr float kSeamPixels = 1.6f;   // the dark gap between planks
constexpr float kSeamShade = 0.62f;
constexpr float kSpeckle = 0.04f;  // fine noise in the wood

using painting::Hash;

// Streaks along the planks: rows of smoothed noise at a few scales, wrapped to tile.
std::vector<float> Streaks(int size) {
  std::vector<float> streaks(static_cast<size_t>(size), 0.0f);
  float weight = 0.5f;
  for (int scale = 16; scale >= 2; scale /= 2, weight *= 0.6f)
    for (int y = 0; y < size; ++y) {
      int cell = y / scale;
      float t = static_cast<float>(y % scale) / static_cast<float>(scale);
      t = t * t * (3 - 2 * t);
      float a = Hash(static_cast<uint32_t>(cell % (size / scale)), static_cast<uint32_t>(scale));
      float b =
          Hash(static_cast<uint32_t>((cell + 1) % (size / scale)), static_cast<uint32_t>(scale));
      streaks[static_cast<size_t>(y)] += weight * (a + (b - a) * t);
    }
  return streaks;
}

}  // namespace

engine::TexturePtr Wood(int size, int planks, engine::Color light, engine::Color dark) {
  // The grain's swing along a plank: a few whole waves, so the pattern tiles.
  std::vector<float> swing(static_cast<size_t>(size));
  for (int x = 0; x < size; ++x) {
    float t = kTau * static_cast<float>(x) / static_cast<float>(size);
    swing[static_cast<size_t>(x)] =
        kGrainSwing *
        (0.6f * std::sin(t + 0.6f) + 0.3f * std::sin(3 * t + 2.3f) + 0.1f * std::sin(7 * t + 4.4f));
  }
  const std::vector<float> streaks = Streaks(size);

  const float plankHeight = static_cast<float>(size) / static_cast<float>(planks);
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    const int plank = std::min(planks - 1, static_cast<int>(static_cast<float>(y) / plankHeight));
    const float within = static_cast<float>(y) - static_cast<float>(plank) * plankHeight;
    const int shift = plank * size / 3;  // each plank is a different cut of the same wood
    const float tint = 1 + 0.08f * (Hash(static_cast<uint32_t>(plank), 7) - 0.5f);
    const float seam = std::min(within, plankHeight - within);
    const float shade = seam < kSeamPixels ? kSeamShade + (1 - kSeamShade) * seam / kSeamPixels : 1;
    for (int x = 0; x < size; ++x) {
      const int column = (x + shift) % size;
      const int row =
          ((y + static_cast<int>(swing[static_cast<size_t>(column)]) + plank * 37) % size + size) %
          size;
      float g = kGrainDepth * streaks[static_cast<size_t>(row)] +
                kSpeckle * Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
      float k = std::clamp(g, 0.0f, 1.0f);
      float f = tint * shade;
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(std::clamp((light.r + (dark.r - light.r) * k) * f, 0.0f, 1.0f) *
                                  255);
      p[1] = static_cast<uint8_t>(std::clamp((light.g + (dark.g - light.g) * k) * f, 0.0f, 1.0f) *
                                  255);
      p[2] = static_cast<uint8_t>(std::clamp((light.b + (dark.b - light.b) * k) * f, 0.0f, 1.0f) *
                                  255);
      p[3] = 255;
    }
  }
  return std::make_shared<engine::Texture2D>(size, size, std::move(rgba), "desk wood");
}

}  // namespace game::desk_art
