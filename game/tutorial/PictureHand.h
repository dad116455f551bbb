// The tap hint's hand over a magazine picture (its Sticker.handClickTutorial, a child of the
// picture). A picture lies turned onto its page and scaled to its image, so whenever the hand
// is shown it sets itself upright in its page's plane, `size` world units tall whatever the
// picture's scale, at `offset` from the picture's centre (world units in the page's frame:
// x right, y up, z away from the camera).
#pragma once

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

class PictureHand : public ComponentOf<PictureHand> {
 public:
  float size = 1;
  Vector3 offset;

 protected:
  void OnEnable() override;
};

}  // namespace game
