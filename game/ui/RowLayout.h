// Lays the active children of a UI rectangle out in one centred row, each at its own width
// plus `spacing`: the HUD's requirement icons, however many the level asks for. A row wider
// than `maxWidth` is scaled down as a whole, children and gaps alike, so it never runs past
// the bar it sits in.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

class RowLayout : public ComponentOf<RowLayout> {
 public:
  float spacing = 0;   // canvas units between two children
  float maxWidth = 0;  // canvas units the row may take; 0: no limit

 protected:
  void LateUpdate() override;
};

}  // namespace game
