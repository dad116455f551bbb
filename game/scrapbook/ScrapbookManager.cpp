#include "game/scrapbook/ScrapbookManager.h"

#include <algorithm>

#include "engine/input/TouchService.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/GameTutorial.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ScoreWindow.h"

namespace game {

namespace {

constexpr float kTraySpacing = 1.5f;  // tray units between two slots
constexpr float kScoreDelay = 0.8f;   // seconds from the last paste to the score

GameplayWindow* Hud() {
  return UIManager::instance ? UIManager::instance->gameplayWindow.get() : nullptr;
}

}  // namespace

// [Lifecycle]

void ScrapbookManager::OnEnable() {
  if (anim) anim->Rebind();
  if (GameplayWindow* hud = Hud()) hud->ShowPasteProgress();
  ET_Subscribe();
  LayOutTray();
  if (GameManager::instance && GameManager::instance->gameTutorial)
    StartCoroutine(GameManager::instance->gameTutorial->FourthSection());
}

void ScrapbookManager::OnDisable() {
  ET_Unsubscribe();
}

void ScrapbookManager::ET_Subscribe() {
  TouchService::Current().onSwipeEnd.Subscribe(this, &ScrapbookManager::On_Swipe);
}

void ScrapbookManager::ET_Unsubscribe() {
  TouchService::Current().onSwipeEnd.Unsubscribe(this, &ScrapbookManager::On_Swipe);
}

// One sticker per cut-out, in cut order: the first in the middle, the others alternately left
// and right of it, each at the world scale its picture had in the magazine.
void ScrapbookManager::LayOutTray() {
  LevelManager* levels = LevelManager::instance.get();
  const Level* level = LevelManager::CurrentLevel();
  if (!levels || !levels->stickerTemplate || !stickerParent || !level) return;
  const Vector3 home = transform()->localPosition();
  int k = 0;
  const auto& selected = LevelManager::selectedStickers;
  for (size_t i = 0; i < selected.size(); ++i) {
    GameObject* clone = Instantiate(*levels->stickerTemplate, stickerParent.get());
    auto* sticker = clone->GetComponent<Sticker>();
    // The picture it was cut from, by id; its cut-out handlers stay unregistered.
    if (auto* picture = clone->GetComponent<StickerBehaviour>())
      picture->stickerId = selected[i].id;
    if (sticker)
      sticker->ChangeTexture(GameplayWindow::GetStickerTexture(level->pages, selected[i].id),
                             Color::white());
    float side = i % 2 == 0 ? 1.0f : -1.0f;
    clone->transform()->SetLocalPosition({k * kTraySpacing * side, home.y, home.z});
    clone->transform()->SetParent(nullptr, true);
    clone->transform()->SetLocalScale(selected[i].worldScale);
    clone->transform()->SetParent(stickerParent.get(), true);
    // The template's collider starts off for the magazine, which arms pictures one by one;
    // a tray sticker is picked by it.
    if (auto* collider = clone->GetComponent<Collider>()) collider->SetEnabled(true);
    if (sticker) {
      sticker->ET_Subscribe();
      sticker->Appear();
    }
    if (i % 2 == 0) ++k;
  }
}

// [Turning the pages]

void ScrapbookManager::On_Swipe(const Gesture& gesture) {
  switch (gesture.swipe) {
    case SwipeDirection::Left:
    case SwipeDirection::UpLeft:
    case SwipeDirection::DownLeft:
      StartCoroutine(TurnToPage(currentPage + 1));
      if (GameManager::instance && GameManager::instance->gameTutorial &&
          GameManager::instance->gameTutorial->handSwiping)
        GameManager::instance->gameTutorial->handSwiping->SetActive(false);
      break;
    case SwipeDirection::Right:
    case SwipeDirection::UpRight:
    case SwipeDirection::DownRight:
      StartCoroutine(TurnToPage(currentPage - 1));
      break;
    default:
      break;
  }
}

void ScrapbookManager::SetCurrentPage(int page) {
  StartCoroutine(TurnToPage(page));
}

Routine ScrapbookManager::TurnToPage(int _newPage) {
  _newPage = std::clamp(_newPage, -1, kLastPage);
  if (_newPage == currentPage) {
    b_isTurning = false;
    co_return;
  }
  b_isTurning = true;
  currentPage += currentPage < _newPage ? 1 : -1;
  if (anim) anim->SetInteger(kPage, currentPage);
  co_await WaitForSeconds(kPageTurnTime);
  StartCoroutine(TurnToPage(currentPage));
}

void ScrapbookManager::ResetPage() {
  currentPage = -1;
  StartCoroutine(TurnToPage(-1));
  if (anim) anim->SetInteger(kPage, -1);
}

void ScrapbookManager::AtRest(const Transform& page, const std::function<void()>& place) {
  struct Moved {
    Transform* part;
    Vector3 position;
    Quaternion rotation;
  };
  std::vector<Moved> moved;
  for (const RestingPlace& rest : restingPlaces) {
    Transform* part = rest.part.get();
    if (!part || !page.IsChildOf(part)) continue;
    moved.push_back({part, part->localPosition(), part->localRotation()});
    part->SetLocalPosition(rest.localPosition);
    part->SetLocalRotation(rest.localRotation);
  }
  place();
  for (const Moved& m : moved) {
    m.part->SetLocalPosition(m.position);
    m.part->SetLocalRotation(m.rotation);
  }
}

// [The end of the phase]

void ScrapbookManager::CheckScrapbookOver() {
  ++stickersStuck;
  if (GameplayWindow* hud = Hud()) hud->SetProgressSlider(static_cast<float>(stickersStuck));
  if (stickersStuck < static_cast<int>(LevelManager::selectedStickers.size())) return;
  if (GameManager::instance) GameManager::instance->StartCoroutine(DelayScore(kScoreDelay));
  stickersStuck = 0;
}

Routine ScrapbookManager::DelayScore(float _delay) {
  co_await WaitForSeconds(_delay);
  UIManager* ui = UIManager::instance.get();
  if (!ui) co_return;
  if (ui->gameplayWindow) ui->gameplayWindow->Hide(true);
  if (ui->fadeWindow) ui->fadeWindow->ShowDimBackdrop();
  if (ui->scoreWindow) ui->scoreWindow->Show(true);
}

}  // namespace game
