/*
 * Copies five public fields into the very material the image points to, so an edit also reaches
 * whatever else is drawn with that material; without an image or a material it returns before
 * writing.
 */
#include "game/magazine/MaskChanger.h"

#include "engine/ui/Image.h"

namespace game {

void MaskChanger::OnValidate() {
  const Image* image = GetComponent<Image>();
  if (!image || !image->material) return;
  Material& material = *image->material;
  material.SetFloat(StencilProperties::kComparison, stencilComparison);
  material.SetFloat(StencilProperties::kReference, stencil);
  material.SetFloat(StencilProperties::kOperation, stencilOp);
  material.SetFloat(StencilProperties::kWriteMask, stencilWriteMask);
  material.SetFloat(StencilProperties::kReadMask, stencilReadMask);
}

}  // namespace game
