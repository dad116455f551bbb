/*
 * Builds a row of icons from the current level's requests and drives one progress bar through two
 * phases. Showing the window rebuilds the row; the phase methods then swap sections and sprites
 * and restart the bar with a new maximum. Icons are found again by the picture id stored on each,
 * which is how ticking one and flying a cut-out into it reach the same object. The lookups by id
 * share one search through the level's pages.
 */
#include "game/magazine/GameplayWindow.h"

#include "engine/core/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/LevelManager.h"
#include "game/effects/Helper.h"
#include "game/effects/NumberFormat.h"
#include "game/magazine/CutOutFlight.h"
#include "game/magazine/StickerRequirement.h"

namespace game {

namespace {

constexpr float kBarTime = 0.2f;              // seconds for the bar to reach a new value
constexpr float kStickerPixelsPerUnit = 100;  // of the icons' sprites

// Pages are searched in order and the first match wins. The result points into `pages`, so it must
// not outlive them or a change to their sticker lists.
const StickerInfo* FindSticker(const std::vector<Page>& pages, int id) {
  for (const Page& page : pages)
    for (const StickerInfo& info : page.stickers)
      if (info.id == id) return &info;
  return nullptr;
}

void ShowSprite(const Ref<GameObject>& holder, const std::shared_ptr<Sprite>& sprite) {
  if (!holder) return;
  if (auto* image = holder->GetComponent<Image>()) image->sprite = sprite;
}

}  // namespace

void GameplayWindow::Show(bool _useRoutine) {
  Window::Show(_useRoutine);
  InstantiateCutOuts();
}

void GameplayWindow::InstantiateCutOuts() {
  // Clearing first keeps a repeated showing from adding a second row; without a level or a
  // template the list then simply stays empty.
  DeleteCutOuts();
  const Level* level = LevelManager::CurrentLevel();
  if (level && originalCutOutUi && cutOutUiParent) {
    for (int id : level->stickersOnLevel) {
      GameObject* icon = Instantiate(*originalCutOutUi, cutOutUiParent.get());
      if (auto* requirement = icon->GetComponent<StickerRequirement>()) {
        requirement->id = id;
        requirement->StickerFade();
      }
      if (auto* image = icon->GetComponentInChildren<Image>()) {
        // An id that no page holds gives a null sprite, while the icon itself is still made and
        // listed.
        image->sprite = GetStickerSprite(level->pages, id);
      }
      cutOuts.emplace_back(icon);
    }
  }
  ToggleOverrideCutouts(false);
}

void GameplayWindow::DeleteCutOuts() {
  for (Ref<GameObject>& icon : cutOuts) {
    if (!icon) continue;
    icon->SetActive(false);  // out of the row and off the screen in this frame already
    Destroy(icon.get());
  }
  cutOuts.clear();
}

void GameplayWindow::ShowCutoutProgress() {
  const Level* level = LevelManager::CurrentLevel();
  // The bar is full when every requested picture is cut out; without a level its maximum is 0.
  SwitchPhase(true, level ? static_cast<float>(level->stickersOnLevel.size()) : 0);
}

void GameplayWindow::ShowPasteProgress() {
  SwitchPhase(false, static_cast<float>(LevelManager::selectedStickers.size()));
}

void GameplayWindow::SwitchPhase(bool magazine, float barMaximum) {
  if (cutoutsSection) cutoutsSection->SetActive(magazine);
  if (cutOutUiParent) cutOutUiParent->gameObject()->SetActive(magazine);
  ShowSprite(progressSection, magazine ? cutoutSprite : pasteSprite);
  ShowSprite(pasteIndicator, magazine ? dotIndicator_empty : dotIndicator_full);
  // The maximum goes in before the value, since SetProgressSlider reads it back for its message
  // and the bar should start the new phase on the new scale.
  if (progressSlider) progressSlider->SetMaxValue(barMaximum);
  SetProgressSlider(0);
}

void GameplayWindow::SetProgressSlider(float _newValue) {
  float maximum = progressSlider ? progressSlider->maxValue() : 0;
  Debug::LogError("Getting value: " + FormatGeneral(_newValue) +
                  " MAX VALUE: " + FormatGeneral(maximum));
  StartCoroutine(Helper::IEMoveSliderValue(progressSlider, _newValue, kBarTime));
}

StickerRequirement* GameplayWindow::FindIcon(int _stickerID) const {
  for (const Ref<GameObject>& icon : cutOuts) {
    // The list may hold icons that were destroyed elsewhere; their entries stay but are skipped.
    if (!icon) continue;
    auto* requirement = icon->GetComponent<StickerRequirement>();
    if (requirement && requirement->id == _stickerID) return requirement;
  }
  return nullptr;
}

void GameplayWindow::CompleteCutOut(int _stickerID) {
  if (StickerRequirement* icon = FindIcon(_stickerID)) icon->StickerFound();
}

void GameplayWindow::CollectCutOut(Sticker& _picture, int _stickerID) {
  // An empty list must leave here, as the remainder below would divide by zero.
  if (flights.empty()) return;
  // With three flights the calls take 0, 1, 2, then 0 again. The counter moves on even when the
  // entry is null, so that one cut-out gets no flight but the next call reaches another entry.
  Ref<CutOutFlight>& flight = flights[nextFlight_++ % flights.size()];
  // A null icon is passed on as it is; Fly accepts it.
  if (flight) flight->Fly(_picture, FindIcon(_stickerID));
}

void GameplayWindow::ToggleOverrideCutouts(bool _on) {
  if (!cutOutUiParent) return;
  // Only direct children are visited, and those without a Canvas are left as they are.
  for (int i = 0; i < cutOutUiParent->childCount(); ++i)
    if (auto* canvas = cutOutUiParent->GetChild(i)->GetComponent<Canvas>())
      canvas->overrideSorting = _on;
}

std::shared_ptr<Sprite> GameplayWindow::GetStickerSprite(const std::vector<Page>& _pages, int _id) {
  const StickerInfo* info = FindSticker(_pages, _id);
  if (!info || !info->sticker) return nullptr;
  // Covers the whole texture with the pivot at its centre; at 100 pixels per unit a texture 200
  // pixels wide gives a sprite 2 units wide.
  Rect whole{0, 0, static_cast<float>(info->sticker->width()),
             static_cast<float>(info->sticker->height())};
  return Sprite::Create(info->sticker, whole, {0.5f, 0.5f}, kStickerPixelsPerUnit);
}

TexturePtr GameplayWindow::GetStickerTexture(const std::vector<Page>& _pages, int _id) {
  const StickerInfo* info = FindSticker(_pages, _id);
  return info ? info->sticker : nullptr;
}

const StickerInfo* GameplayWindow::GetStickerInfo(int _id) const {
  const Level* level = LevelManager::CurrentLevel();
  // Points into the current level's own data, so fetch it again after a level change instead of
  // keeping it.
  return level ? FindSticker(level->pages, _id) : nullptr;
}

}  // namespace game
