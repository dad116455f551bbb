/*
 * Builds one overrides block per material slot from lists matched by index.
 */
#include "game/magazine/MatColor.h"

#include <algorithm>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace game {

void MatColor::ChangeColors() {
  auto* renderer = GetComponent<Renderer>();
  if (!renderer) return;
  materials = renderer->sharedMaterials();
  // With three materials and two colours, only slots 0 and 1 are written.
  const size_t slots = std::min(materials.size(), colors.size());
  for (size_t i = 0; i < slots; ++i) {
    // A new block on each pass keeps slot 0's texture from carrying over into a slot without one.
    MaterialPropertyBlock block;
    block.SetColor(properties::kColor, colors[i]);
    if (i < textures.size() && textures[i]) block.SetTexture(properties::kMainTex, textures[i]);
    block.SetFloat(properties::kHasShine, hasShine ? 1.0f : 0.0f);
    renderer->SetPropertyBlock(block, static_cast<int>(i));
  }
}

}  // namespace game
