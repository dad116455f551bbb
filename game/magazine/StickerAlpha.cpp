/*
 * Merges the animated alpha into the renderer's property block, and keeps that block in `block_`
 * between disabling and enabling; `b_stored` guards the put-back.
 */
#include "game/magazine/StickerAlpha.h"

#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

float* StickerAlpha::AnimatedFloat(std::string_view name) {
  return name == kAlpha ? &alpha : nullptr;
}

void StickerAlpha::Update() {
  auto* renderer = GetComponent<SkinnedMeshRenderer>();
  if (!renderer) return;
  // Read afresh before the write: SetPropertyBlock hands over the whole block, so a stale one
  // would undo overrides set by others.
  renderer->GetPropertyBlock(block_);
  block_.SetFloat(properties::kAlpha, alpha);
  renderer->SetPropertyBlock(block_);
  b_stored = true;
}

void StickerAlpha::OnDisable() {
  const auto* renderer = GetComponent<SkinnedMeshRenderer>();
  if (!renderer) return;
  renderer->GetPropertyBlock(block_);
  b_stored = true;
}

void StickerAlpha::OnEnable() {
  auto* renderer = GetComponent<SkinnedMeshRenderer>();
  if (renderer && b_stored) renderer->SetPropertyBlock(block_);
}

}  // namespace game
