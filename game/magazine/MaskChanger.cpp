/*
 * Copies the component's stencil fields into the image's material by property name; the material
 * itself changes, so whatever else draws with it is affected too.
 */
#include "game/magazine/MaskChanger.h"

#include "engine/ui/Image.h"

namespace game {

void MaskChanger::OnValidate() {
  const Image* image = GetComponent<Image>();
  if (!image || !image->material) return;
  Material& material = *image->material;
  material.SetFloat(properties::kStencilComp, stencilComparison);
  material.SetFloat(properties::kStencil, stencil);
  material.SetFloat(properties::kStencilOp, stencilOp);
  material.SetFloat(properties::kStencilWriteMask, stencilWriteMask);
  material.SetFloat(properties::kStencilReadMask, stencilReadMask);
}

}  // namespace game
