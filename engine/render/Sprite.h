// A sprite: a rectangle of a texture with a pivot, sized in world units by its pixels per
// unit. UI images and sprite renderers show sprites; the HUD makes one per requested picture.
#pragma once

#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Sprite {
 public:
  // `rect` is in texture pixels from the bottom-left corner; `pivot` is normalised over the
  // rectangle: (0.5, 0.5) is its centre. Null, with an error naming the texture, for a missing
  // texture, a rectangle outside it, or pixelsPerUnit <= 0.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vector2 pivot,
                                        float pixelsPerUnit = 100);

  const TexturePtr& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // Size in world units: the rectangle's size over pixelsPerUnit.
  Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  // Corners in the sprite's own space, in world units, with the pivot at the origin.
  Vector2 boundsMin() const;
  Vector2 boundsMax() const;
  // Corners of the rectangle in texture coordinates (0 to 1).
  Vector2 uvMin() const;
  Vector2 uvMax() const;

 private:
  Sprite(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
      : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

  TexturePtr texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
