/*
 * Scales each axis by its own ratio, so proportions may change: on a 540 x 960 screen, (270, 480)
 * becomes (540, 960).
 */
#include "game/core/ScriptSpace.h"

#include "engine/main/Engine.h"
#include "engine/ui/Canvas.h"

namespace game {

engine::Vector2 ScriptPoint(engine::Vector2 pixels) {
  const engine::ScreenSize& screen = engine::Engine::Current().screen();
  const engine::Vector2 script = engine::Canvas::kReferenceResolution;
  return {pixels.x * script.x / static_cast<float>(screen.width),
          pixels.y * script.y / static_cast<float>(screen.height)};
}

}  // namespace game
