// Gives each material slot of the renderer on its object a colour of its own, an optional
// texture and the shine switch, through one overrides block per slot (the shared materials
// are never touched). It applies them when it wakes and whenever its settings are edited.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace game {

using namespace engine;

class MatColor : public ComponentOf<MatColor> {
 public:
  std::vector<Color> colors;  // of slot i
  // Of slot i; may be shorter than `colors` or hold empty entries (that slot keeps the
  // material's own texture).
  std::vector<TexturePtr> textures;
  // The renderer's shared materials, taken again each time the colours are applied.
  std::vector<MaterialPtr> materials;
  bool hasShine = false;  // passed to every slot as "_hasShine" 1 or 0

  // Slot i, for every i below both the number of materials and of colours, gets a fresh
  // block (what the slot carried before is replaced): "_Color", "_MainTex" when slot i has a
  // texture, and "_hasShine". Other slots keep their overrides.
  virtual void ChangeColors();
  // Settings edited: applies them again.
  void OnValidate() { ChangeColors(); }

 protected:
  void Awake() override { ChangeColors(); }
};

}  // namespace game
