/*
 * Validates and builds sprites, then derives their world-space corners and texture coordinates
 * from the stored rectangle. Create is the only way in, and its checks are what let the later
 * divisions by pixelsPerUnit and texture size go unguarded.
 */
#include "engine/render/Sprite.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    Debug::LogError("Sprite::Create: texture: none given");
    return nullptr;
  }
  std::string where = "Sprite::Create: texture '" + texture->name() + "': ";
  // Written as a negation so that NaN is rejected too.
  if (!(pixelsPerUnit > 0)) {
    Debug::LogError(where + "pixelsPerUnit: must be above 0, is " + std::to_string(pixelsPerUnit));
    return nullptr;
  }
  bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                rect.x + rect.width <= static_cast<float>(texture->width()) &&
                rect.y + rect.height <= static_cast<float>(texture->height());
  if (!inside) {
    Debug::LogError(where + "rect: (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) +
                    ", " + std::to_string(rect.width) + ", " + std::to_string(rect.height) +
                    ") is not a non-empty rectangle inside " + std::to_string(texture->width()) +
                    " x " + std::to_string(texture->height()));
    return nullptr;
  }
  // The constructor is private, out of reach of std::make_shared, hence the plain new.
  return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit));
}

Vector2 Sprite::boundsMin() const {
  Vector2 s = size();
  // A 200 × 100 pixel rectangle at 100 pixels per unit is 2 × 1 units; with pivot (0.5, 0) its
  // corners are (−1, 0) and (1, 1).
  return {-pivot_.x * s.x, -pivot_.y * s.y};
}

Vector2 Sprite::boundsMax() const {
  Vector2 s = size();
  return {(1 - pivot_.x) * s.x, (1 - pivot_.y) * s.y};
}

Vector2 Sprite::uvMin() const {
  // In a texture 256 pixels wide, x = 64 and width = 64 give u from 0.25 to 0.5.
  return {rect_.x / static_cast<float>(texture_->width()),
          rect_.y / static_cast<float>(texture_->height())};
}

Vector2 Sprite::uvMax() const {
  return {(rect_.x + rect_.width) / static_cast<float>(texture_->width()),
          (rect_.y + rect_.height) / static_cast<float>(texture_->height())};
}

}  // namespace engine
