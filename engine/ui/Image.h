// A UI image on the canvas: its colour tints the sprite it shows (white shows it as it is).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Image : public ComponentOf<Image> {
 public:
  Color color = Color::white();
};

}  // namespace engine
