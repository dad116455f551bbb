// A UI image on the canvas, drawn into its RectTransform's rectangle: its colour tints the
// sprite it shows (white shows it as it is). The HUD icons fade through the colour's alpha.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public ComponentOf<Image, Graphic> {
 public:
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Material> material;
};

}  // namespace engine
