#include "game/scrapbook/ScrapbookManager.h"

#include <algorithm>

#include "engine/input/TouchService.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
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

constexpr float kTraySpacing = 1.5f;  // tray units between two slots, where the stickers fit
constexpr float kTrayGap = 0.06f;     // world units, at least, between two stickers in the tray
constexpr float kTrayMargin = 0.1f;   // world units from a sticker to the edge of the tray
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
  // Comes after LayOutTray, so the tray's stickers already exist when the section starts.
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

// One sticker per cut-out, in cut order, at the world scale its picture had in the magazine,
// laid out by PlaceInTray.
void ScrapbookManager::LayOutTray() {
  LevelManager* levels = LevelManager::instance.get();
  const Level* level = LevelManager::CurrentLevel();
  if (!levels || !levels->stickerTemplate || !stickerParent || !level) return;
  const Vector3 home = transform()->localPosition();
  std::vector<Sticker*> laidOut;
  for (const LevelManager::StickerStruct& selected : LevelManager::selectedStickers) {
    GameObject* clone = Instantiate(*levels->stickerTemplate, stickerParent.get());
    auto* sticker = clone->GetComponent<Sticker>();
    // The picture it was cut from, by id; its cut-out handlers stay unregistered.
    if (auto* picture = clone->GetComponent<StickerBehaviour>()) picture->stickerId = selected.id;
    if (sticker)
      sticker->ChangeTexture(GameplayWindow::GetStickerTexture(level->pages, selected.id),
                             Color::white());
    clone->transform()->SetLocalPosition({0, home.y, home.z});
    clone->transform()->SetParent(nullptr, true);
    clone->transform()->SetLocalScale(selected.worldScale);
    clone->transform()->SetParent(stickerParent.get(), true);
    // The template's collider starts off for the magazine, which arms pictures one by one;
    // a tray sticker is picked by it.
    if (auto* collider = clone->GetComponent<Collider>()) collider->SetEnabled(true);
    if (sticker) laidOut.push_back(sticker);
  }
  PlaceInTray(laidOut);
  for (Sticker* sticker : laidOut) {
    sticker->ET_Subscribe();
    sticker->Appear();
  }
}

// The extent in x and y of what a renderer's mesh draws as it lies now, in `frame`'s space
// (the world's without one).
Rect ScrapbookManager::BoundsIn(const Transform* frame, const Renderer* renderer) {
  auto* mesh = dynamic_cast<const MeshRenderer*>(renderer);
  if (!mesh || !mesh->mesh || mesh->mesh->vertices.empty()) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector3 v : mesh->mesh->vertices) {
    Vector3 at = mesh->transform()->TransformPoint(v);
    if (frame) at = frame->InverseTransformPoint(at);
    x0 = std::min(x0, at.x), x1 = std::max(x1, at.x);
    y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// A sticker pasted near an edge of the page is moved in so that it lies wholly on the paper
// (centred on it where it is larger).
void ScrapbookManager::KeepOnPage(Sticker& sticker, const Transform& page) {
  const Renderer* paper = nullptr;
  for (int i = 0; i < page.childCount() && !paper; ++i)
    if (!page.GetChild(i)->GetComponent<Sticker>())
      paper = page.GetChild(i)->GetComponentInChildren<MeshRenderer>();
  if (!paper) return;
  const Rect sheet = BoundsIn(&page, paper);
  const Rect drawn = BoundsIn(&page, sticker.SMRenderer.get());
  auto inside = [](float lo, float hi, float min, float max) {
    if (hi - lo > max - min) return (min + max - lo - hi) * 0.5f;
    return lo < min ? min - lo : hi > max ? max - hi : 0.0f;
  };
  Vector3 local = sticker.transform()->localPosition();
  local.x += inside(drawn.xMin(), drawn.xMax(), sheet.xMin(), sheet.xMax());
  local.y += inside(drawn.yMin(), drawn.yMax(), sheet.yMin(), sheet.yMax());
  sticker.transform()->SetLocalPosition(local);
}

// The first sticker in the middle, the others alternately on either side, each kTraySpacing
// tray units from the one before it on its side, or as far as keeps the two kTrayGap apart.
// A row too wide or too tall for the tray's board is drawn smaller, centred on it, so that
// every sticker lies wholly on the board and none on another; each keeps its full size for
// when it is picked up (Sticker::dragScale).
void ScrapbookManager::PlaceInTray(const std::vector<Sticker*>& stickers) {
  if (stickers.empty()) return;
  Transform& tray = *stickerParent;
  const float origin = tray.position().x;
  // World units along x of one tray unit along the tray's own x (the tray is turned about y).
  const float along = tray.TransformPoint({1, 0, 0}).x - origin;
  const size_t n = stickers.size();
  std::vector<float> lo(n), hi(n), at(n);
  float tallest = 0;
  for (size_t i = 0; i < n; ++i) {
    Rect bounds = BoundsIn(nullptr, stickers[i]->SMRenderer.get());
    lo[i] = bounds.xMin() - origin;
    hi[i] = bounds.xMax() - origin;
    tallest = std::max(tallest, bounds.height);
  }
  size_t last[2] = {0, 0};  // the sticker laid last on each side
  for (size_t i = 1; i < n; ++i) {
    const float slot = static_cast<float>((i + 1) / 2) * kTraySpacing * (i % 2 == 0 ? 1 : -1);
    const float today = slot * along;
    size_t& before = last[today > 0 ? 1 : 0];
    at[i] = today > 0 ? std::max(today, at[before] + hi[before] + kTrayGap - lo[i])
                      : std::min(today, at[before] + lo[before] - kTrayGap - hi[i]);
    before = i;
  }
  float left = 0, right = 0;
  for (size_t i = 0; i < n; ++i) {
    left = std::min(left, at[i] + lo[i]);
    right = std::max(right, at[i] + hi[i]);
  }
  const float half = traySize.x * 0.5f - kTrayMargin;
  const float middle = left < -half || right > half ? (left + right) * 0.5f : 0;
  float fit = 1;
  if (right - left > 2 * half) fit = 2 * half / (right - left);
  if (tallest > traySize.y - 2 * kTrayMargin)
    fit = std::min(fit, (traySize.y - 2 * kTrayMargin) / tallest);
  for (size_t i = 0; i < n; ++i) {
    Transform& placed = *stickers[i]->transform();
    stickers[i]->dragScale = placed.localScale();
    Vector3 local = placed.localPosition();
    placed.SetLocalPosition({(at[i] - middle) * fit / along, local.y, local.z});
    placed.SetLocalScale(placed.localScale() * fit);
  }
}

// [Turning the pages]

void ScrapbookManager::On_Swipe(const Gesture& gesture) {
  // Diagonals count as their horizontal side; a purely vertical swipe falls to the default and
  // does nothing.
  switch (gesture.swipe) {
    case SwipeDirection::Left:
    case SwipeDirection::UpLeft:
    case SwipeDirection::DownLeft:
      // Needs no range check, since TurnToPage clamps: on page 2 this asks for 3, gets 2 and
      // nothing turns. Likewise, a right swipe on page 0 asks for -1 and closes the book.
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
  // One step per call: asked for page 2 from page 0, it stops at 1. The number changes before the
  // wait, so a sticker dropped during the animation already goes to the new page.
  currentPage += currentPage < _newPage ? 1 : -1;
  if (anim) anim->SetInteger(kPage, currentPage);
  co_await WaitForSeconds(kPageTurnTime);
  // Passes currentPage, not the requested page, so the new run finds nothing left to turn and only
  // clears b_isTurning.
  StartCoroutine(TurnToPage(currentPage));
}

void ScrapbookManager::ResetPage() {
  // Set first so that TurnToPage takes its early exit, which clears b_isTurning without a wait.
  // That exit leaves the animator alone, hence the direct SetInteger below.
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
  // Runs on GameManager, so the wait doesn't hang on the scrapbook's own object staying active.
  if (GameManager::instance) GameManager::instance->StartCoroutine(DelayScore(kScoreDelay));
  // Ready for the next round, which counts from zero again.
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
