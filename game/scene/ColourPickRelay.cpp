/*
 * Hands on picks not yet relayed, counted by `relayed_`, to the swatches, the rip piece and the
 * page. `block_` serves both renderers, so it is refilled from each before use.
 */
#include "game/scene/ColourPickRelay.h"

#include <algorithm>
#include <vector>

namespace game {

void ColourPickRelay::LateUpdate() {
  if (!picker || relayed_ >= picker->selectedColors) return;
  const std::vector<Vector4>& picks = picker->colorClicked;
  for (; relayed_ < picker->selectedColors; ++relayed_) {
    const Vector4 c = picks[static_cast<size_t>(relayed_)];
    if (swatches) swatches->AddColor({c.x, c.y, c.z, c.w});
    ShowOnRip(c);
  }
  if (page) {
    page->GetPropertyBlock(block_);
    block_.SetVectorArray(properties::kColorArray, picks);
    page->SetPropertyBlock(block_);
  }
}

void ColourPickRelay::ShowOnRip(Vector4 colour) {
  if (!ripPiece || !ripPiece->sharedMesh || ripPiece->sharedMesh->uv.empty()) return;
  ripPiece->GetPropertyBlock(block_);
  block_.SetVectorArray(properties::kColorArray, {colour});
  ripPiece->SetPropertyBlock(block_);
  if (!rip || !page) return;
  // Starts inside out, so the first coordinate in 0 to 1 sets both corners.
  Vector2 lo{1, 1}, hi{0, 0};
  for (const Vector2& uv : ripPiece->sharedMesh->uv) {
    lo = {std::min(lo.x, uv.x), std::min(lo.y, uv.y)};
    hi = {std::max(hi.x, uv.x), std::max(hi.y, uv.y)};
  }
  // On the page's quad a texture coordinate (u, v) sits at (u - 0.5, v - 0.5).
  Transform& onPage = *page->transform();
  // A box of u 0.25 to 0.75 and v 0.5 to 1 has its centre at (0, 0.25).
  const Vector3 centre{(lo.x + hi.x) * 0.5f - 0.5f, (lo.y + hi.y) * 0.5f - 0.5f, 0};
  // The quad faces -z, so its front is towards -z.
  rip->SetPosition(onPage.TransformPoint(centre) + onPage.rotation() * Vector3{0, 0, -raise});
  rip->SetRotation(onPage.rotation());
  const Vector3 pageScale = onPage.lossyScale();
  // Box size times page scale: half of a page 4 units wide gives a piece 2 wide.
  ripPiece->transform()->SetLocalScale(
      {(hi.x - lo.x) * pageScale.x, (hi.y - lo.y) * pageScale.y, 1});
}

}  // namespace game
