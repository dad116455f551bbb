// A sprite drawn in the scene (not on the canvas), tinted by its colour.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  Color color = Color::white();
};

}  // namespace engine
