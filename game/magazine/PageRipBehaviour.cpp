/*
 * Offers its float to the animation system by name, giving null for other names, and on each
 * update writes it to the renderer's shared material.
 */
#include "game/magazine/PageRipBehaviour.h"

#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

float* PageRipBehaviour::AnimatedFloat(std::string_view name) {
  return name == kAlphaChange ? &alphaChange : nullptr;
}

void PageRipBehaviour::Update() {
  const auto* renderer = GetComponent<SkinnedMeshRenderer>();
  if (!renderer) return;
  if (const MaterialPtr& material = renderer->sharedMaterial())
    material->SetFloat(properties::kAlphaChange, alphaChange);
}

}  // namespace game
