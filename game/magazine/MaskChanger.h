// Writes the five stencil settings of the UI image on its object into that image's material
// itself (not an overrides block), when its settings are edited: so UI images can mask one
// another. In the running game it does nothing. Values as engine/render/Stencil.h numbers
// them; the defaults draw as if there were no stencil.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Stencil.h"

namespace game {

using namespace engine;

class MaskChanger : public ComponentOf<MaskChanger> {
 public:
  float stencilComparison = static_cast<float>(CompareFunction::Always);  // "_StencilComp"
  float stencil = 0;                                      // "_Stencil", the reference
  float stencilOp = static_cast<float>(StencilOp::Keep);  // "_StencilOp"
  float stencilWriteMask = 255;                           // "_StencilWriteMask"
  float stencilReadMask = 255;                            // "_StencilReadMask"

  // Settings edited: writes them, in the order above. An image without a material of its
  // own has nowhere to keep them and is left alone.
  void OnValidate();
};

}  // namespace game
