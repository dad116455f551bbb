#include "game/core/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/TouchService.h"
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
const Vector3 kPictureRotation{90, 180, 0};  // makes a picture face the camera
const Color kUnpressed = Color::white();
const int kMainTex = Shader::PropertyToID("_MainTex");
const int kAlphaTex = Shader::PropertyToID("_AlphaTex");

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
      Vector3 resting = pagesParent->TransformPoint({kRestingX, kRestingY, kPageSpacing * i});
      GameObject* pageObject =
          Instantiate(*page, resting, Quaternion::Euler(0, 0, angle), pagesParent.get());
      if (auto* renderer = pageObject->GetComponent<Renderer>()) {
        renderer->GetPropertyBlock(mpbs);
        mpbs.SetTexture(kMainTex, pageData.pageTexture);
        mpbs.SetTexture(kAlphaTex, pageData.pageAlpha);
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

Transform* LevelManager::CurrentPageObject() const {
  if (!pagesParent || currentPage < 0 || currentPage >= pagesParent->childCount()) return nullptr;
  return pagesParent->GetChild(currentPage);
}

bool LevelManager::PageChangeAllowed(Vector3 drag) const {
  if (drag.Magnitude() <= swipeThreshold) return false;
  int n = pageCount();
  if (currentPage < n - 1) return true;
  // The last page cannot be swiped away; going back from it is allowed.
  if (drag.x < 0) return false;
  return currentPage == n - 1;
}

void LevelManager::OnTouchStart(const Gesture& gesture) {
  if (!b_canSwipe) return;
  startTouch = gesture.GetTouchToWorldPoint(kTouchDepth);
  if (Transform* pageObject = CurrentPageObject()) pageStartPos = pageObject->localPosition();
  if (GameManager::instance && GameManager::instance->gameTutorial &&
      GameManager::instance->gameTutorial->handSwiping)
    GameManager::instance->gameTutorial->handSwiping->SetActive(false);
}

void LevelManager::OnTouchDown(const Gesture& gesture) {
  if (!b_canSwipe) return;
  Vector3 drag = gesture.GetTouchToWorldPoint(kTouchDepth) - startTouch;
  if (!PageChangeAllowed(drag)) return;
  SetChangingPage(true);
  float t = std::clamp(drag.Magnitude() / swipeIntensity, 0.0f, 1.0f);
  Vector3 target{drag.x < 0 ? kTurnedAwayX : kRestingX, kRestingY, pageStartPos.z};
  if (Transform* pageObject = CurrentPageObject())
    pageObject->SetLocalPosition(pageStartPos + (target - pageStartPos) * t);
}

void LevelManager::OnTouchUp(const Gesture& gesture) {
  if (!b_canSwipe) return;
  Vector3 drag = gesture.GetTouchToWorldPoint(kTouchDepth) - startTouch;
  if (!PageChangeAllowed(drag)) return;
  services().analytics.NewDesignEvent("ChangePage");
  Audio::PlayOneShot(pageTurnSound);
  Vector3 newPosition{drag.x < 0 ? kTurnedAwayX : kRestingX, kRestingY, pageStartPos.z};
  if (Transform* pageObject = CurrentPageObject())
    StartCoroutine(ChangePage(pageObject, newPosition));
  // The tutorial asked to hear of the next forward turn.
  if (b_tutorialMoveForward && drag.x < 0) {
    b_tutorialMoveForward = false;
    if (GameManager::instance && GameManager::instance->gameTutorial)
      GameManager::instance->StartCoroutine(GameManager::instance->gameTutorial->ThirdSection());
  }
}

Routine LevelManager::ChangePage(Ref<Transform> page, Vector3 newPosition) {
  if (!page) co_return;
  Vector3 startPos = page->localPosition();
  // A page released part of the way starts with the share of the move already covered.
  float elapsed =
      (kPageTravel - std::fabs(startPos.x - newPosition.x)) * (1 / kPageTravel) * kPageMoveTime;
  while (Vector3::Distance(page->localPosition(), newPosition) > kArrivedDistance) {
    elapsed += Time::deltaTime();
    float t = std::clamp(elapsed / kPageMoveTime, 0.0f, 1.0f);
    page->SetLocalPosition(startPos + (newPosition - startPos) * t);
    co_await WaitForEndOfFrame();
    if (!page) co_return;
  }
  currentPage += newPosition.x == kTurnedAwayX ? 1 : -1;
  currentPage = std::clamp(currentPage, 0, std::max(pageCount() - 1, 0));
  SetChangingPage(false);
}

void LevelManager::TutorialFlagActive() {
  b_tutorialMoveForward = true;
  b_canSwipe = true;
}

// [End of the magazine phase]

void LevelManager::CheckLevelOver() {
  const Level* level = CurrentLevel();
  if (!level || selectedStickers.size() < level->stickersOnLevel.size()) return;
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
