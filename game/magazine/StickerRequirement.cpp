/*
 * Shows whether a requirement is met through the alpha of the icon's image, plus a tick mark once
 * found; a missing image or tick mark is skipped.
 */
#include "game/magazine/StickerRequirement.h"

#include "engine/ui/Image.h"

namespace game {

namespace {

constexpr float kWaitingAlpha = 0.5f;
constexpr float kFoundAlpha = 1.0f;

void SetAlpha(GameObject& icon, float alpha) {
  if (auto* image = icon.GetComponent<Image>()) image->color.a = alpha;
}

}  // namespace

void StickerRequirement::StickerFade() {
  SetAlpha(*gameObject(), kWaitingAlpha);
}

void StickerRequirement::StickerFound() {
  if (checkmark) checkmark->SetActive(true);
  SetAlpha(*gameObject(), kFoundAlpha);
}

}  // namespace game
