// Lays the active children of a UI rectangle out in one centred row, each at its own width
// plus `spacing`: the HUD's requirement icons, however many the level asks for.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

class RowLayout : public ComponentOf<RowLayout> {
 public:
  float spacing = 0;  // canvas units between two children

 protected:
  void LateUpdate() override;
};

}  // namespace game
