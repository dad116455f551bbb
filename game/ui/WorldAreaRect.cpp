/*
 * Projects the four corners of the world rectangle to the screen, takes their bounding box and
 * converts it to canvas units, on enabling and again late in each frame.
 */
#include "game/ui/WorldAreaRect.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void WorldAreaRect::OnEnable() {
  Follow();
}

void WorldAreaRect::LateUpdate() {
  Follow();
}

void WorldAreaRect::Follow() {
  auto* rect = GetComponent<RectTransform>();
  RectTransform* top = rect ? rect->parentRect() : nullptr;
  auto* canvas = top ? top->GetComponent<Canvas>() : nullptr;
  Camera* camera = Camera::main();
  if (!rect || !canvas || !camera || !area) return;
  // Inverted extremes, so the first corner replaces both.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vector3 corner : {Vector3{-0.5f, -0.5f, 0}, Vector3{0.5f, -0.5f, 0}, Vector3{-0.5f, 0.5f, 0},
                         Vector3{0.5f, 0.5f, 0}}) {
    Vector3 screen = camera->WorldToScreenPoint(area->TransformPoint(corner));
    lo = {std::min(lo.x, screen.x), std::min(lo.y, screen.y)};
    hi = {std::max(hi.x, screen.x), std::max(hi.y, screen.y)};
  }
  // Canvas units on the top rectangle, which covers the screen from its bottom left corner.
  float scale = canvas->scaleFactor();
  if (scale <= 0) return;
  // With anchors and pivot at the bottom left, the anchored position is the box's lower corner.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0, 0};
  // A box from (200, 100) to (600, 400) at scale 2 becomes 200 by 150 at (100, 50).
  rect->sizeDelta = (hi - lo) * (1 / scale);
  rect->SetAnchoredPosition(lo * (1 / scale));
}

}  // namespace game
