// The colour-pick page's wiring: the picker, the swatch row and the rip do not know one
// another, so after each frame's pick this hands it on. The picked colour fills the next
// swatch; the page stops drawing every picked region ("colorArray" in its overrides); the rip
// piece shows only the new region ("colorArray" of one) and is laid over that region's box,
// which it reads back from the texture coordinates the picker gave its mesh.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/magazine/AlphaScript.h"
#include "game/magazine/ShaderTest.h"

namespace game {

using namespace engine;

class ColourPickRelay : public ComponentOf<ColourPickRelay> {
 public:
  Ref<ShaderTest> picker;
  Ref<AlphaScript> swatches;
  Ref<Renderer> page;  // a unit quad (Mesh::Quad) scaled to the page
  Ref<Transform> rip;  // the rip's root, laid over the picked region
  Ref<SkinnedMeshRenderer> ripPiece;
  float raise = 0;  // world units the rip starts in front of the page

  int relayed() const { return relayed_; }

 protected:
  void LateUpdate() override;

 private:
  void ShowOnRip(Vector4 colour);

  int relayed_ = 0;  // picks handed on so far
  MaterialPropertyBlock block_;
};

}  // namespace game
