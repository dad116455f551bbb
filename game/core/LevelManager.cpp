#include "game/core/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/input/TouchService.h"
#include "engine/main/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Services.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/GameTutorial.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ScoreWindow.h"

namespace game {

namespace {

// The magazine's rules: how the pages lie, move and turn, and when the fades begin. The game
// fixes them, so they stay with the code that follows them; SceneTuning.h holds the tuned looks.
constexpr float kPageTilt = 5;         // degrees either way a built page is turned
constexpr float kPageSpacing = 0.05f;  // world units between pages of the stack
constexpr float kPageMoveTime = 0.3f;  // seconds for a page to travel the whole way
constexpr float kPageTravel = LevelManager::kRestingX - LevelManager::kTurnedAwayX;  // world units
constexpr float kArrivedDistance = 0.1f;       // a moving page this close has arrived
constexpr float kFadeToScrapbookDelay = 2.5f;  // seconds after the last cut-out
constexpr float kFadeToMagazineDelay = 0.1f;
constexpr float kPeeledAngles = 1e-10f;  // squared length of a peel part's Euler angles
constexpr const char* kFocusScrapbook = "FocusScrapbook";
const Color kUnpressed = Color::white();

Services& services() {
  return Engine::Current().services();
}

std::string LevelText(int level) {
  return std::to_string(level + 1);
}

void SetCameraFocus(bool scrapbook) {
  if (Camera* camera = Camera::main())
    if (auto* animator = camera->GetComponent<Animator>())
      animator->SetBool(kFocusScrapbook, scrapbook);
}

// The peel part of a picture: the first child of its first child.
Transform* PeelPart(Transform& picture) {
  if (picture.childCount() == 0) return nullptr;
  Transform* holder = picture.GetChild(0);
  return holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
}

}  // namespace

Level* LevelManager::CurrentLevel() {
  if (!instance || currentLevel < 0 || currentLevel >= static_cast<int>(instance->levels.size()))
    return nullptr;
  return instance->levels[currentLevel].get();
}

// [Lifecycle]

void LevelManager::Awake() {
  instance = this;
}

void LevelManager::OnEnable() {
  TouchService& touches = TouchService::Current();
  touches.onTouchStart.Subscribe(this, &LevelManager::OnTouchStart);
  touches.onTouchDown.Subscribe(this, &LevelManager::OnTouchDown);
  touches.onTouchUp.Subscribe(this, &LevelManager::OnTouchUp);
}

void LevelManager::OnDisable() {
  TouchService& touches = TouchService::Current();
  touches.onTouchStart.Unsubscribe(this, &LevelManager::OnTouchStart);
  touches.onTouchDown.Unsubscribe(this, &LevelManager::OnTouchDown);
  touches.onTouchUp.Unsubscribe(this, &LevelManager::OnTouchUp);
}

void LevelManager::Start() {
  LoadLevel();
  if (startLevel > 0) {
    const int level = startLevel;
    startLevel = 0;
    AdvanceTo(level);
  }
}

void LevelManager::AdvanceTo(int _level) {
  while (currentLevel < _level && currentLevel + 1 < static_cast<int>(levels.size())) {
    // The requests of the level left behind, cut as a player cuts them.
    for (const int id : CurrentLevel()->stickersOnLevel) {
      bool cut = false;
      for (int i = 0; pagesParent && i < pagesParent->childCount() && !cut; ++i) {
        Transform* pageObject = pagesParent->GetChild(i);
        for (int j = 0; j < pageObject->childCount() && !cut; ++j) {
          GameObject* picture = pageObject->GetChild(j)->gameObject();
          auto* behaviour = picture->GetComponent<StickerBehaviour>();
          if (!picture->activeSelf() || !behaviour || behaviour->stickerId != id) continue;
          picture->SetActive(false);
          cut = true;
        }
      }
    }
    ++currentLevel;
    ResetColliders();
  }
}

// [Building the magazine]

void LevelManager::LoadLevel() {
  currentPage = 0;
  if (pagesParent) pagesParent->gameObject()->SetActive(true);
  if (GameManager::instance && GameManager::instance->scrapManager)
    GameManager::instance->scrapManager->gameObject()->SetActive(false);
  selectedStickers.clear();
  services().analytics.NewProgressionEvent(ProgressionStatus::Start, LevelText(currentLevel));

  Level* level = CurrentLevel();
  if (level && page && stickerTemplate && pagesParent) {
    const int n = static_cast<int>(level->pages.size());
    for (int i = 0; i < n; ++i) {
      const Page& pageData = level->pages[i];
      mpbs = MaterialPropertyBlock();
      float angle = Random::Range(-kPageTilt, kPageTilt);
      // Cloned at its resting place in the stack, given in world space.
      Vector3 resting =
          pagesParent->TransformPoint({kRestingX, kRestingY, kPageSpacing * static_cast<float>(i)});
      GameObject* pageObject =
          Instantiate(*page, resting, Quaternion::Euler(0, 0, angle), pagesParent.get());
      if (auto* renderer = pageObject->GetComponent<Renderer>()) {
        renderer->GetPropertyBlock(mpbs);
        mpbs.SetTexture(properties::kMainTex, pageData.pageTexture);
        mpbs.SetTexture(properties::kAlphaTex, pageData.pageAlpha);
        renderer->SetPropertyBlock(mpbs);
      }
      Color back = backGradient.Evaluate(static_cast<float>(i) / static_cast<float>(n));
      for (const StickerInfo& info : pageData.stickers) {
        GameObject* picture = Instantiate(*stickerTemplate, pageObject->transform());
        picture->transform()->SetLocalEulerAngles(kPictureRotation);
        picture->transform()->SetLocalPosition(info.stickerPosition);
        picture->transform()->SetLocalScale(info.EffectiveScale());
        if (auto* sticker = picture->GetComponent<Sticker>())
          sticker->ChangeTexture(info.sticker, back);
        if (auto* behaviour = picture->GetComponent<StickerBehaviour>()) {
          behaviour->stickerId = info.id;
          ApplyArmingRule(*behaviour, i);
        }
      }
    }
  }
  if (UIManager::instance && UIManager::instance->gameplayWindow) {
    UIManager::instance->gameplayWindow->ShowCutoutProgress();
    UIManager::instance->gameplayWindow->Show(true);
  }
}

void LevelManager::ResetColliders() {
  if (!SaveManager::IsTutorialDone(GameTutorial::kSecondTutorial) && GameManager::instance &&
      GameManager::instance->gameTutorial)
    GameManager::instance->gameTutorial->StartTutorial();
  GameplayWindow* hud = UIManager::instance ? UIManager::instance->gameplayWindow.get() : nullptr;
  if (hud) hud->ShowCutoutProgress();
  currentPage = 0;
  // The pages are laid back in the stack: no move carries on, and a touch under way holds none.
  moving_ = {};
  ++moveSerial_;
  draggedPage_ = nullptr;
  swipeTouch_ = false;
  _changingPage = false;
  selectedStickers.clear();
  services().publisher.OnLevelStarted(currentLevel, 1);
  services().analytics.NewProgressionEvent(ProgressionStatus::Start, LevelText(currentLevel));

  if (pagesParent) {
    for (int i = 0; i < pagesParent->childCount(); ++i) {
      Transform* pageObject = pagesParent->GetChild(i);
      pageObject->SetLocalPosition({kRestingX, kRestingY, pageObject->localPosition().z});
      for (int j = 0; j < pageObject->childCount(); ++j) {
        Transform* picture = pageObject->GetChild(j);
        Transform* peel = PeelPart(*picture);
        if (peel && peel->localEulerAngles().SqrMagnitude() >= kPeeledAngles)
          picture->gameObject()->SetActive(false);
        if (auto* behaviour = picture->GetComponent<StickerBehaviour>())
          ApplyArmingRule(*behaviour, i);
      }
    }
  }
  if (hud) hud->Show(true);
}

void LevelManager::SaveStickersScalePos() {
  Level* level = CurrentLevel();
  if (!level || !pagesParent) return;
  for (int i = 0; i < static_cast<int>(level->pages.size()) && i < pagesParent->childCount(); ++i) {
    Transform* pageObject = pagesParent->GetChild(i);
    auto& stickers = level->pages[i].stickers;
    for (int j = 0; j < static_cast<int>(stickers.size()) && j < pageObject->childCount(); ++j) {
      stickers[j].stickerPosition = pageObject->GetChild(j)->localPosition();
      stickers[j].stickerScale = pageObject->GetChild(j)->localScale();
    }
  }
}

// [The arming rule]

bool LevelManager::HasUnmetRequest(int stickerId) const {
  const Level* level = CurrentLevel();
  if (!level) return false;
  auto requested =
      std::count(level->stickersOnLevel.begin(), level->stickersOnLevel.end(), stickerId);
  auto cut = std::count_if(selectedStickers.begin(), selectedStickers.end(),
                           [stickerId](const StickerStruct& s) { return s.id == stickerId; });
  return cut < requested;
}

// The one place that decides which pictures can be cut out. A picture of any other page than
// the current one is disarmed. On the current page a picture is armed while the level still
// asks for more pictures of its id than have been cut out, and disarmed once those requests
// are met; a picture cut out once is never armed again, and one the level never asks for
// keeps its state. So a tap never cuts what the level no longer needs: the phase ends exactly
// when every request is met, and leafing back and forth arms no cut picture again.
void LevelManager::ApplyArmingRule(StickerBehaviour& picture, int pageIndex) const {
  if (pageIndex != currentPage) {
    picture.SetArmed(false);
  } else if (picture.cutOut) {
    return;
  } else if (HasUnmetRequest(picture.stickerId)) {
    if (!picture.armed()) picture.SetArmed(true);
  } else if (picture.armed()) {
    picture.SetArmed(false);
  }
}

void LevelManager::SetChangingPage(bool value) {
  _changingPage = value;
  if (!instance) return;
  if (!value) {
    instance->ArmCurrentPage();
    return;
  }
  Transform* pageObject = instance->CurrentPageObject();
  if (!pageObject) return;
  std::vector<StickerBehaviour*>& pictures = instance->pictureScratch_;
  pictures.clear();
  pageObject->gameObject()->GetComponentsInChildren(pictures);
  // While the page moves nothing on it can be cut out, and no picture stays pressed.
  for (StickerBehaviour* picture : pictures) {
    picture->SetArmed(false);
    if (auto* sticker = picture->GetComponent<Sticker>()) sticker->ChangeColor(kUnpressed);
  }
}

void LevelManager::ArmCurrentPage() {
  Transform* pageObject = CurrentPageObject();
  if (!pageObject) return;
  std::vector<StickerBehaviour*>& pictures = pictureScratch_;
  pictures.clear();
  pageObject->gameObject()->GetComponentsInChildren(pictures);
  for (StickerBehaviour* picture : pictures) ApplyArmingRule(*picture, currentPage);
}

// [Swiping]

int LevelManager::pageCount() const {
  const Level* level = CurrentLevel();
  return level ? static_cast<int>(level->pages.size()) : 0;
}

Transform* LevelManager::PageObject(int index) const {
  if (!pagesParent || index < 0 || index >= pagesParent->childCount()) return nullptr;
  return pagesParent->GetChild(index);
}

Transform* LevelManager::CurrentPageObject() const {
  return PageObject(currentPage);
}

bool LevelManager::PageChangeAllowed(Vector3 drag) const {
  if (drag.Magnitude() <= swipeThreshold) return false;
  int n = pageCount();
  if (currentPage < n - 1) return true;
  // The last page cannot be swiped away; going back from it is allowed.
  if (drag.x < 0) return false;
  return currentPage == n - 1;
}

// A drag past the threshold takes hold of the pages: a page still on its way from the last
// swipe gets there first (its index stepped, its pictures armed), so two quick swipes turn
// two pages and never leave a page half-way.
bool LevelManager::TakeHold(Vector3 drag) {
  if (drag.Magnitude() <= swipeThreshold) return false;
  if (moving_.page) {
    FinishPageMove();
    RecordPageStarts();
  } else if (startsOfPage_ != currentPage) {
    // The move running when the touch began has ended since: the pages rest where it left them.
    RecordPageStarts();
  }
  return PageChangeAllowed(drag);
}

// Where each page rests: a page on its way (a bounce, one going back to where a drag took it
// from) is recorded where that move leaves it, so that a touch begun during the move and let go
// after it puts the page back in its place, not where the move had it then.
void LevelManager::RecordPageStarts() {
  startsOfPage_ = currentPage;
  auto resting = [this](const Transform& pageObject) {
    return moving_.page.get() == &pageObject ? moving_.to : pageObject.localPosition();
  };
  if (Transform* pageObject = CurrentPageObject()) pageStartPos = resting(*pageObject);
  if (Transform* previous = PageObject(currentPage - 1)) previousStartPos_ = resting(*previous);
}

// Leftward, the current page goes off to the left. Rightward, the page turned away before it
// slides back over it and becomes the current page; on the first page there is none.
LevelManager::SwipeTarget LevelManager::SwipeTargetFor(Vector3 drag) const {
  if (drag.x < 0)
    return {CurrentPageObject(), pageStartPos, {kTurnedAwayX, kRestingY, pageStartPos.z}};
  Transform* previous = PageObject(currentPage - 1);
  if (!previous) return {};
  return {previous, previousStartPos_, {kRestingX, kRestingY, previousStartPos_.z}};
}

// The page moves by how far the finger has travelled, towards the place the swipe's
// direction chooses. When the finger turns the other way, the page it pulled before goes back.
void LevelManager::FollowFinger(Vector3 drag) {
  SwipeTarget target = SwipeTargetFor(drag);
  if (draggedPage_ && draggedPage_.get() != target.page)
    draggedPage_->SetLocalPosition(draggedFrom_);
  draggedPage_ = target.page;
  draggedFrom_ = target.from;
  if (!target.page) return;
  float t = std::clamp(drag.Magnitude() / swipeIntensity, 0.0f, 1.0f);
  target.page->SetLocalPosition(target.from + (target.to - target.from) * t);
}

// A release that turns no page: a page the drag moved goes back to where the drag began and is
// armed again there; otherwise the current page's pictures are armed again at once, and a
// swipe past the end of the stack bounces the page (they can be tapped while it bounces).
void LevelManager::LetGo(Vector3 drag) {
  if (draggedPage_) {
    StartCoroutine(MovePage(draggedPage_, draggedFrom_, 0));
    draggedPage_ = nullptr;
    return;
  }
  if (_changingPage && !moving_.page) SetChangingPage(false);
  if (drag.Magnitude() > swipeThreshold && CurrentPageObject())
    StartCoroutine(Bounce(CurrentPageObject(), drag.x < 0 ? -1.0f : 1.0f));
}

// The pages answer to swipes only while the magazine is what the player plays: in the
// scrapbook phase a swipe turns the book, and must neither move a page nor start the
// tutorial's next magazine step.
bool LevelManager::SwipesThePages() const {
  if (!b_canSwipe) return false;
  ScrapbookManager* scrapbook =
      GameManager::instance ? GameManager::instance->scrapManager.get() : nullptr;
  return !scrapbook || !scrapbook->gameObject()->activeSelf();
}

// How far the finger has moved since the touch began, in world units at the touch depth, both
// ends seen by the camera as it stands now: a finger that stays still on the screen while the
// camera pans (into the next level) has not moved.
Vector3 LevelManager::DragOf(const Gesture& gesture) {
  Vector3 start{gesture.startPosition.x, gesture.startPosition.y, kTouchDepth};
  return gesture.GetTouchToWorldPoint(kTouchDepth) - gesture.cameraView.ScreenToWorldPoint(start);
}

void LevelManager::OnTouchStart(const Gesture&) {
  // A touch that began while the pages could not be swiped never swipes them: a finger
  // resting on the page as the gate opens has no start to be measured from.
  swipeTouch_ = SwipesThePages();
  if (!swipeTouch_) return;
  RecordPageStarts();
  draggedPage_ = nullptr;
  if (GameManager::instance && GameManager::instance->gameTutorial &&
      GameManager::instance->gameTutorial->handSwiping)
    GameManager::instance->gameTutorial->handSwiping->SetActive(false);
}

// Whether the touch under way still swipes the pages. One whose swipe the gate or the scrapbook
// has cut short lets its page go back, as a drag let go where it began.
bool LevelManager::StillSwiping() {
  if (!swipeTouch_) return false;
  if (SwipesThePages()) return true;
  swipeTouch_ = false;
  LetGo(Vector3::zero());
  return false;
}

void LevelManager::OnTouchDown(const Gesture& gesture) {
  if (!StillSwiping()) return;
  Vector3 drag = DragOf(gesture);
  if (!TakeHold(drag)) return;
  SetChangingPage(true);
  FollowFinger(drag);
}

void LevelManager::OnTouchUp(const Gesture& gesture) {
  if (!StillSwiping()) return;
  swipeTouch_ = false;
  Vector3 drag = DragOf(gesture);
  // The touch-down of this frame has placed the page for the release point already.
  SwipeTarget target = TakeHold(drag) ? SwipeTargetFor(drag) : SwipeTarget{};
  if (!target.page) {
    LetGo(drag);
    return;
  }
  draggedPage_ = nullptr;
  services().analytics.NewDesignEvent("ChangePage");
  Audio::PlayOneShot(pageTurnSound);
  StartCoroutine(ChangePage(target.page, target.to));
  // The tutorial asked to hear of the next turn, or hints a picture this turn leaves behind.
  // Back as well as forward: a player who swiped past the page with the next picture is shown
  // it when coming back.
  GameTutorial* tutorial =
      GameManager::instance ? GameManager::instance->gameTutorial.get() : nullptr;
  if (tutorial && (b_tutorialMoveForward || tutorial->Hinting()))
    GameManager::instance->StartCoroutine(tutorial->ThirdSection());
  b_tutorialMoveForward = false;
}

Routine LevelManager::ChangePage(Ref<Transform> moved, Vector3 newPosition) {
  return MovePage(moved, newPosition, newPosition.x == kTurnedAwayX ? 1 : -1);
}

Routine LevelManager::MovePage(Ref<Transform> moved, Vector3 to, int step) {
  if (!moved) co_return;
  const uint32_t move = BeginMove(moved, to, step);
  Vector3 startPos = moved->localPosition();
  // A page released part of the way starts with the share of the move already covered.
  float elapsed = (kPageTravel - std::fabs(startPos.x - to.x)) * (1 / kPageTravel) * kPageMoveTime;
  while (Vector3::Distance(moved->localPosition(), to) > kArrivedDistance) {
    elapsed += Time::deltaTime();
    float t = std::clamp(elapsed / kPageMoveTime, 0.0f, 1.0f);
    moved->SetLocalPosition(startPos + (to - startPos) * t);
    co_await WaitForEndOfFrame();
    if (!moved || move != moveSerial_) co_return;
  }
  // Arrived: in its place exactly, so that a page dragged from where it rests and let go, again
  // and again, never creeps off its place by what each move stopped short.
  moved->SetLocalPosition(to);
  EndMove();
}

// Out by bounceDistance in the swipe's direction and back, quickly out and slower home.
Routine LevelManager::Bounce(Ref<Transform> moved, float direction) {
  if (!moved) co_return;
  if (moving_.page) FinishPageMove();  // where it comes home to is where that move ends
  const Vector3 home = moved->localPosition();
  const uint32_t move = BeginMove(moved, home, 0);
  constexpr float kPi = 3.14159265f;
  constexpr float kPeak = 0.5669f;  // the largest value of sin(pi u) (1 - u) on [0, 1]
  float elapsed = 0;
  while (elapsed < bounceTime) {
    elapsed += Time::deltaTime();
    float u = std::min(elapsed / bounceTime, 1.0f);
    float offset = bounceDistance * direction * std::sin(kPi * u) * (1 - u) / kPeak;
    moved->SetLocalPosition(home + Vector3{offset, 0, 0});
    co_await WaitForEndOfFrame();
    if (!moved || move != moveSerial_) co_return;
  }
  moved->SetLocalPosition(home);
  EndMove();
}

uint32_t LevelManager::BeginMove(Ref<Transform> moved, Vector3 to, int step) {
  if (moving_.page) FinishPageMove();
  moving_ = {moved, to, step};
  return ++moveSerial_;
}

void LevelManager::EndMove() {
  const int step = moving_.step;
  moving_ = {};
  ++moveSerial_;
  currentPage = std::clamp(currentPage + step, 0, std::max(pageCount() - 1, 0));
  SetChangingPage(false);
}

void LevelManager::FinishPageMove() {
  if (moving_.page) moving_.page->SetLocalPosition(moving_.to);
  EndMove();
}

void LevelManager::TutorialFlagActive() {
  b_tutorialMoveForward = true;
  b_canSwipe = true;
}

// [End of the magazine phase]

void LevelManager::CheckLevelOver() {
  const Level* level = CurrentLevel();
  if (!level || selectedStickers.size() < level->stickersOnLevel.size()) return;
  // Nothing is left to find on another page: the tutorial's swipe step has no turn to wait for.
  b_tutorialMoveForward = false;
  services().publisher.OnLevelCompleted(currentLevel, 1);
  services().analytics.NewProgressionEvent(ProgressionStatus::Complete, LevelText(currentLevel));
  StartCoroutine(IE_FadeToScrapbook());
}

Routine LevelManager::IE_FadeToScrapbook() {
  return IE_Fade(kFadeToScrapbookDelay, &LevelManager::ScrapbookMidAction);
}

Routine LevelManager::IE_FadeToMagazine() {
  return IE_Fade(kFadeToMagazineDelay, &LevelManager::MagazineMidAction);
}

// Both fades: after `_delay` the fade window covers the screen from transparent black, runs
// `_midAction` while covered (unless this manager is gone by then) and uncovers it again.
Routine LevelManager::IE_Fade(float _delay, void (LevelManager::*_midAction)()) {
  co_await WaitForSeconds(_delay);
  FadeWindow* fade = UIManager::instance ? UIManager::instance->fadeWindow.get() : nullptr;
  if (!fade) co_return;
  fade->midAction = [self = Ref<LevelManager>(this), _midAction] {
    if (self) (self.get()->*_midAction)();
  };
  fade->SetFadeColor(Color::clear());
  fade->Show(true);
}

void LevelManager::ScrapbookMidAction() {
  if (GameManager::instance && GameManager::instance->scrapManager)
    GameManager::instance->scrapManager->gameObject()->SetActive(true);
  if (UIManager::instance && UIManager::instance->gameplayWindow)
    UIManager::instance->gameplayWindow->ShowPasteProgress();
  SetCameraFocus(true);
}

void LevelManager::MagazineMidAction() {
  if (GameManager::instance && GameManager::instance->scrapManager) {
    GameManager::instance->scrapManager->ResetPage();
    GameManager::instance->scrapManager->gameObject()->SetActive(false);
  }
  if (pagesParent) pagesParent->gameObject()->SetActive(true);
  ++currentLevel;
  ResetColliders();
  SetCameraFocus(false);
  if (UIManager::instance) {
    if (UIManager::instance->scoreWindow) UIManager::instance->scoreWindow->Hide(true);
    if (UIManager::instance->gameplayWindow) UIManager::instance->gameplayWindow->Show(true);
  }
}

}  // namespace game
