#include "game/tutorial/GameTutorial.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/TutorialBox.h"
#include "game/ui/FadeWindow.h"

namespace game {

namespace {

constexpr int kHintSortingOrder = 3001;  // the hinted picture draws over the dim backdrop
constexpr float kOutOfViewX = -1000;     // local x of a page the tutorial keeps out of view
const Vector3 kOutOfView{kOutOfViewX, 0, 0};
// Where the scrapbook's hand is put, in its canvas: over the tray, below the book.
const Vector2 kScrapbookHandAt{0, -900};

// [The script's waits, in seconds]
constexpr float kIntroTime = 1.5f;
constexpr float kGapTime = 0.5f;
constexpr float kIdeaTime = 2;
constexpr float kHudBackTime = 0.5f;
constexpr float kRequirementsTime = 1.5f;
constexpr float kBackdropGoneTime = 1;
constexpr float kSwipeTextTime = 2;
constexpr float kPageTurnedTime = 0.5f;
constexpr float kOpenBookDelay = 1.5f;  // after the scrapbook is shown
constexpr float kPlaceTextTime = 1.5f;
constexpr float kPasteTextTime = 1.5f;

GameplayWindow* Hud() {
  return UIManager::instance ? UIManager::instance->gameplayWindow.get() : nullptr;
}

ScrapbookManager* Scrapbook() {
  return GameManager::instance ? GameManager::instance->scrapManager.get() : nullptr;
}

FadeWindow* Fade() {
  return UIManager::instance ? UIManager::instance->fadeWindow.get() : nullptr;
}

Transform* Pages() {
  return LevelManager::instance ? LevelManager::instance->pagesParent.get() : nullptr;
}

// Pages `first` … n−1 of the magazine, moved to the x and y of `place`, each at its own depth
// in the stack.
void MovePages(int first, Vector3 place) {
  Transform* pages = Pages();
  if (!pages) return;
  for (int i = first; i < pages->childCount(); ++i) {
    Transform* page = pages->GetChild(i);
    page->SetLocalPosition({place.x, place.y, page->localPosition().z});
  }
}

// The pages the first sections keep out of view come back to rest in the stack. A page
// swiped away since is left where it is, so it never covers the page being played.
void ReturnHiddenPages() {
  Transform* pages = Pages();
  if (!pages) return;
  for (int i = 1; i < pages->childCount(); ++i) {
    Transform* page = pages->GetChild(i);
    Vector3 at = page->localPosition();
    if (at.x == kOutOfViewX) page->SetLocalPosition({0, LevelManager::kRestingY, at.z});
  }
}

}  // namespace

bool GameTutorial::TutorialsDone() {
  return SaveManager::IsTutorialDone(kFirstTutorial) &&
         SaveManager::IsTutorialDone(kSecondTutorial);
}

void GameTutorial::Start() {
  StartTutorial();
}

void GameTutorial::StartTutorial() {
  if (TutorialsDone()) {
    canClick = true;
    ScrapbookManager::b_canDrag = true;
    LevelManager::b_canSwipe = true;
  } else if (SaveManager::IsTutorialDone(kFirstTutorial)) {
    StartCoroutine(TutorialLevel2());
  } else {
    StartCoroutine(FirstSection());
  }
}

Routine GameTutorial::FirstSection() {
  LevelManager::b_canSwipe = false;
  if (GameplayWindow* hud = Hud()) hud->Hide(true);
  MovePages(1, kOutOfView);
  ShowDimBackdrop();
  ShowText("This magazine has very cool pictures!");
  co_await WaitForSeconds(kIntroTime);
  HideBox();
  co_await WaitForSeconds(kGapTime);
  ShowText("Let's make a scrapbook!");
  co_await WaitForSeconds(kIdeaTime);
  HideBox();
  if (GameplayWindow* hud = Hud()) hud->Show(true);
  co_await WaitForSeconds(kHudBackTime);
  PointAtRequirements("Let's look for this image!");
  co_await WaitForSeconds(kRequirementsTime);
  HintTheFirstPicture();
}

Routine GameTutorial::TutorialLevel2() {
  canClick = false;
  // The pages stay while the level's first picture is pointed out, as in the first level:
  // its hint goes on page 0, and the second section opens the gate again.
  LevelManager::b_canSwipe = false;
  MovePages(2, kOutOfView);
  ShowDimBackdrop();
  co_await WaitForSeconds(kGapTime);
  PointAtRequirements("Let's look for these images!");
  co_await WaitForSeconds(kRequirementsTime);
  HintTheFirstPicture();
}

Routine GameTutorial::SecondSection() {
  if (FadeWindow* fade = Fade()) fade->Hide(true);
  co_await WaitForSeconds(kBackdropGoneTime);
  // A player who went on alone may have found the rest meanwhile: nothing more is asked for.
  if (!WantsMorePictures()) co_return;
  ShowText("The next image is on another page");
  // Shown for its time, or until the player has found the rest without it.
  float shown = 0;
  co_await WaitUntil([&shown] {
    shown += Time::deltaTime();
    return shown >= kSwipeTextTime || !WantsMorePictures();
  });
  HideBox();
  // Where the pages stop (a page may be on its way) decides what comes next.
  co_await WaitUntil([] { return !LevelManager::ChangingPage(); });
  if (!WantsMorePictures()) co_return;
  // The pages kept out of view come back with the swipe gate, else the page swiped to is not
  // there and its picture cannot be tapped: a first run would stop here.
  ReturnHiddenPages();
  if (HasArmedPicture(LevelManager::currentPage)) {
    // The player is already on a page with a picture to find: it is hinted, no swipe asked for.
    LevelManager::b_canSwipe = true;
    ShowDimBackdrop();
    AddListenerToSticker(LevelManager::currentPage);
    co_return;
  }
  ShowTheSwipe();
  if (LevelManager::instance) LevelManager::instance->TutorialFlagActive();
}

Routine GameTutorial::ThirdSection() {
  co_await WaitForSeconds(kPageTurnedTime);
  // The hint goes on the page the player stopped at, once no page is on its way there.
  co_await WaitUntil([] { return !LevelManager::ChangingPage(); });
  if (!WantsMorePictures()) co_return;
  if (Hinting() && hinted_->transform()->parent() == LevelManager::instance->CurrentPageObject())
    co_return;  // swiped away and back: the hint is where it was
  ClearHint();
  if (!HasArmedPicture(LevelManager::currentPage)) {
    // Swiped on to a page with nothing to find: the swipe is asked for again, undimmed.
    if (FadeWindow* fade = Fade()) fade->Hide(true);
    ShowTheSwipe();
    if (LevelManager::instance) LevelManager::instance->TutorialFlagActive();
    co_return;
  }
  SetHandShown(handSwiping, false);  // the player is where the swipe was to take them
  ShowDimBackdrop();
  AddListenerToSticker(LevelManager::currentPage);
  co_await WaitForFrame();
}

bool GameTutorial::WantsMorePictures() {
  const Level* level = LevelManager::CurrentLevel();
  return level && LevelManager::selectedStickers.size() < level->stickersOnLevel.size();
}

StickerBehaviour* GameTutorial::FirstArmedPicture(int _pageIndex) {
  Transform* pages = Pages();
  if (!pages || _pageIndex < 0 || _pageIndex >= pages->childCount()) return nullptr;
  Transform* page = pages->GetChild(_pageIndex);
  for (int i = 0; i < page->childCount(); ++i) {
    GameObject* picture = page->GetChild(i)->gameObject();
    auto* behaviour = picture->GetComponent<StickerBehaviour>();
    if (picture->activeInHierarchy() && behaviour && behaviour->isActive) return behaviour;
  }
  return nullptr;
}

bool GameTutorial::HasArmedPicture(int _pageIndex) {
  return FirstArmedPicture(_pageIndex) != nullptr;
}

void GameTutorial::AddListenerToSticker(int _pageIndex) {
  if (StickerBehaviour* behaviour = FirstArmedPicture(_pageIndex)) {
    GameObject* picture = behaviour->gameObject();
    if (auto* sticker = picture->GetComponent<Sticker>()) {
      hintedOrder_ = sticker->SMRenderer ? sticker->SMRenderer->sortingOrder : 0;
      sticker->ChangeShaderQueue(kHintSortingOrder);
      SetHandShown(sticker->handClickTutorial, true);
    }
    behaviour->AddSectionListener();
    hinted_ = behaviour;
  }
}

bool GameTutorial::Hinting() const {
  if (!hinted_ || hinted_->cutOut) return false;
  const auto* sticker = hinted_->GetComponent<Sticker>();
  return sticker && sticker->handClickTutorial && sticker->handClickTutorial->activeSelf();
}

int GameTutorial::SwipeTowardsWanted() {
  Transform* pages = Pages();
  if (!pages) return -1;
  const int here = LevelManager::currentPage;
  int nearest = -1;
  for (int i = 0; i < pages->childCount(); ++i) {
    if (i == here || (nearest >= 0 && std::abs(i - here) >= std::abs(nearest - here))) continue;
    Transform* page = pages->GetChild(i);
    for (int j = 0; j < page->childCount(); ++j) {
      GameObject* picture = page->GetChild(j)->gameObject();
      auto* behaviour = picture->GetComponent<StickerBehaviour>();
      if (picture->activeInHierarchy() && behaviour && !behaviour->cutOut &&
          LevelManager::instance->HasUnmetRequest(behaviour->stickerId)) {
        nearest = i;
        break;
      }
    }
  }
  return nearest >= 0 && nearest < here ? 1 : -1;
}

// The swiping hand swipes the way to the nearest page with a picture still to find: to the
// left for a later page, mirrored to the right for an earlier one.
void GameTutorial::ShowTheSwipe() {
  if (!handSwiping) return;
  Transform& hand = *handSwiping->transform();
  Vector3 scale = hand.localScale();
  hand.SetLocalScale(
      {std::fabs(scale.x) * (SwipeTowardsWanted() > 0 ? -1.0f : 1.0f), scale.y, scale.z});
  SetHandShown(handSwiping, true);
}

void GameTutorial::HintAnswered() {
  hinted_ = nullptr;
  if (!WantsMorePictures()) {
    if (FadeWindow* fade = Fade()) fade->Hide(true);
    return;
  }
  if (GameManager::instance) GameManager::instance->StartCoroutine(SecondSection());
}

void GameTutorial::PictureCut() {
  if (Hinting() && !hinted_->armed()) {
    ClearHint();
    HintAnswered();
  }
  if (!WantsMorePictures()) SetHandShown(handSwiping, false);
}

void GameTutorial::ClearHint() {
  if (!Hinting()) return;
  if (auto* sticker = hinted_->GetComponent<Sticker>()) {
    sticker->ChangeShaderQueue(hintedOrder_);
    SetHandShown(sticker->handClickTutorial, false);
  }
  hinted_->RemoveSectionListener();
  hinted_ = nullptr;
}

// [Steps the sections share]

void GameTutorial::ShowDimBackdrop() const {
  if (FadeWindow* fade = Fade()) fade->ShowDimBackdrop();
}

void GameTutorial::ShowText(const char* text) const {
  if (tutorialBox) tutorialBox->Show(text);
}

void GameTutorial::HideBox() const {
  if (tutorialBox) tutorialBox->Hide();
}

void GameTutorial::SetHandShown(const Ref<GameObject>& hand, bool shown) const {
  if (hand) hand->SetActive(shown);
}

// The icons get a sorting of their own, over the backdrop, while the hand points at them.
void GameTutorial::PointAtRequirements(const char* text) const {
  if (GameplayWindow* hud = Hud()) hud->ToggleOverrideCutouts(true);
  ShowText(text);
  SetHandShown(handRequirements, true);
}

// The icons go back under the backdrop and the first page's picture is hinted; taps count.
void GameTutorial::HintTheFirstPicture() {
  if (GameplayWindow* hud = Hud()) hud->ToggleOverrideCutouts(false);
  HideBox();
  SetHandShown(handRequirements, false);
  ShowDimBackdrop();
  AddListenerToSticker(0);
  canClick = true;
}

// [The scrapbook]

Routine GameTutorial::FourthSection() {
  if (TutorialsDone()) {
    co_await WaitForSeconds(kOpenBookDelay);
    OpenBook();
    co_return;
  }
  ScrapbookManager::b_canDrag = false;
  // Back in the stack for the magazine of the next level.
  MovePages(1, {0, LevelManager::kRestingY, 0});
  co_await WaitForSeconds(kOpenBookDelay);
  OpenBook();
  Ref<ScrapbookManager> scrapbook = Scrapbook();
  co_await WaitUntil([&scrapbook] {
    return !scrapbook || !scrapbook->anim ||
           scrapbook->anim->GetInteger(ScrapbookManager::kPage) >= 0;
  });
  ShowText("Let's place the pictures!");
  co_await WaitForSeconds(kPlaceTextTime);
  HideBox();
  co_await WaitForSeconds(kGapTime);
  ShowText("Paste the images wherever you want!");
  co_await WaitForSeconds(kPasteTextTime);
  HideBox();
  ScrapbookManager::b_canDrag = true;
  SetHandShown(handScrapbook, true);
  if (handScrapbook)
    if (auto* rect = handScrapbook->GetComponent<RectTransform>())
      rect->SetAnchoredPosition(kScrapbookHandAt);
  // No sticker can be pasted yet: the one at stickersStuck is the tray's first.
  if (!scrapbook || !scrapbook->stickerParent) co_return;
  Transform* tray = scrapbook->stickerParent.get();
  if (scrapbook->stickersStuck >= tray->childCount()) co_return;
  if (auto* sticker = tray->GetChild(scrapbook->stickersStuck)->GetComponent<Sticker>())
    sticker->SubscribeTutorialStep(SaveManager::IsTutorialDone(kFirstTutorial) ? 2 : 1);
}

void GameTutorial::OpenBook() {
  if (ScrapbookManager* scrapbook = Scrapbook())
    scrapbook->SetCurrentPage(scrapbook->CurrentPage() + 1);
}

}  // namespace game
