/*
 * OnEnable places the object without waiting for LateUpdate; lacking a camera or rectangle, it
 * stays where it is.
 */
#include "game/ui/RectAnchor.h"

#include "engine/render/Camera.h"

namespace game {

void RectAnchor::OnEnable() {
  Follow();
}

void RectAnchor::LateUpdate() {
  Follow();
}

void RectAnchor::Follow() {
  Camera* camera = Camera::main();
  if (!camera || !rect) return;
  Vector2 centre = rect->screenRect().center();
  transform()->SetPosition(camera->ScreenToWorldPoint({centre.x, centre.y, depth}));
}

}  // namespace game
