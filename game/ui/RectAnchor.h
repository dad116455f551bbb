// Keeps its object in the world under the centre of a UI rectangle, `depth` in front of the
// main camera: where world things meet the canvas. The score window's coins fly from a point
// over the window to one under the currency counter's coin, and its confetti bursts from the
// top of the screen.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

using namespace engine;

class RectAnchor : public ComponentOf<RectAnchor> {
 public:
  Ref<RectTransform> rect;
  float depth = 5;  // world units in front of the camera

  // Moves the object now; LateUpdate does it every frame.
  void Follow();

 protected:
  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace game
