// A sprite drawn in the scene (not on the canvas), tinted by its colour.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
 public:
  RendererKind kind() const override { return RendererKind::Sprite; }
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
};

}  // namespace engine
