// One requirement icon of the HUD: the picture it stands for, and its state, carried by the
// alpha of its own image (0.5 while still to be found, 1 once found) and its tick mark.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

class StickerRequirement : public ComponentOf<StickerRequirement> {
 public:
  int id = 0;
  Ref<GameObject> checkmark;

  void StickerFade();
  void StickerFound();
};

}  // namespace game
