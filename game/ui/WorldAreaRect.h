// Keeps a UI rectangle over the screen area of a rectangle in the world, as the main camera
// sees it, whatever the window's shape: the scrapbook's drop area is the open page of the
// book. The rectangle must sit directly on a canvas's top rectangle; `area` is an object whose
// local x and y, from -0.5 to 0.5, span the world rectangle (a scaled unit quad).
#pragma once

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

class WorldAreaRect : public ComponentOf<WorldAreaRect> {
 public:
  Ref<Transform> area;

  // Places the rectangle now; LateUpdate does it every frame.
  void Follow();

 protected:
  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace game
