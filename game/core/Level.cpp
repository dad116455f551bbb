/*
 * Maps picture ids to catalogue names, and works out the scale a picture has when its level leaves
 * it at zero.
 */
#include "game/core/Level.h"

#include <array>

namespace game {

namespace {

// Indexed by id, so the order must follow StickerRef's numbering: kNames[8] is CROWN. An entry
// left out would shift the names after it.
constexpr std::array<std::string_view, kStickerRefCount> kNames = {
    "AIRPLANE", "BALLOON_BLUE", "BALLOON_PINK", "BASKETBALL", "BRAIN",     "BRUSH",     "CLOUD",
    "CREAM",    "CROWN",        "FUN",          "ICE_CREAM",  "LANDSCAPE", "LIPSTICK",  "MIRROR",
    "ORNAMENT", "POPSICLE",     "STARS",        "STRAWBERRY", "SUN",       "SUNFLOWER", "YUMMY"};

constexpr float kUnsetLength = 1e-9f;

}  // namespace

std::optional<std::string_view> StickerRefName(int id) {
  if (id < 0 || id >= kStickerRefCount) return std::nullopt;
  return kNames[static_cast<size_t>(id)];
}

// A 1000 x 1000 texture gives x = 200 * 0.0004997007, about 0.0999, and z about 0.0681.
engine::Vector3 DefaultStickerScale(int width, int height) {
  // Each product left to right in single precision, as the scene was tuned with.
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float x = (w * 0.2f) * 0.0004997007f;
  const float z = (h * 0.1363265f) * 0.0004997007f;
  return {x, 1.0f, z};
}

// With no texture to measure, an unset scale comes back as it is.
engine::Vector3 StickerInfo::EffectiveScale() const {
  if (stickerScale.Magnitude() >= kUnsetLength || sticker == nullptr) return stickerScale;
  return DefaultStickerScale(sticker->width(), sticker->height());
}

}  // namespace game
