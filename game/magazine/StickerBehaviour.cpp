#include "game/magazine/StickerBehaviour.h"

#include "engine/audio/AudioSystem.h"
#include "engine/input/TouchService.h"
#include "engine/main/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/services/Services.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/effects/Helper.h"
#include "game/magazine/GameplayWindow.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/GameTutorial.h"

namespace game {

namespace {

const Color kPressedTint{0.8f, 0.8f, 0.8f, 1};
constexpr int kCutOutSortingOrder = 3000;  // a cut-out picture draws over the pages

}  // namespace

void StickerBehaviour::SetArmed(bool armed) {
  auto* collider = GetComponent<Collider>();
  if (armed) {
    Subscribe();
    if (collider) collider->SetEnabled(true);
  } else {
    Unsubscribe();
    if (collider) collider->SetEnabled(false);
  }
}

bool StickerBehaviour::armed() const {
  const auto* collider = GetComponent<Collider>();
  return isActive && collider && collider->enabled();
}

void StickerBehaviour::Subscribe() {
  TouchService& touches = TouchService::Current();
  touches.onTouchStart.Subscribe(this, &StickerBehaviour::OnTouchStart);
  touches.onTouchUp.Subscribe(this, &StickerBehaviour::OnTouchUp);
  isActive = true;
}

void StickerBehaviour::Unsubscribe() {
  TouchService& touches = TouchService::Current();
  touches.onTouchStart.Unsubscribe(this, &StickerBehaviour::OnTouchStart);
  touches.onTouchUp.Unsubscribe(this, &StickerBehaviour::OnTouchUp);
  isActive = false;
}

void StickerBehaviour::OnDisable() {
  Unsubscribe();
  sectionListener_ = false;
}

void StickerBehaviour::OnDestroy() {
  Unsubscribe();
  sectionListener_ = false;
}

// The tutorial's click gate is part of the test, so while it is closed a picture neither tints nor
// gets cut. SecondSectionListener compares the picked object itself and so ignores the gate.
bool StickerBehaviour::IsMine(const Gesture& gesture) const {
  return gesture.pickedObject == gameObject() && GameTutorial::canClick;
}

void StickerBehaviour::OnTouchStart(const Gesture& gesture) {
  if (!IsMine(gesture) || !isActive) return;
  if (auto* sticker = GetComponent<Sticker>()) sticker->ChangeColor(kPressedTint);
}

void StickerBehaviour::OnTouchUp(const Gesture& gesture) {
  // A picture subscribed twice gets the same touch twice; it is cut out once.
  if (!IsMine(gesture) || !isActive) return;
  if (LevelManager::instance && !LevelManager::instance->HasUnmetRequest(stickerId)) return;
  Unsubscribe();
  cutOut = true;
  auto* sticker = GetComponent<Sticker>();
  if (sticker) {
    sticker->ChangeColor(Color::white());
    sticker->Peel();
  }
  Audio::PlayOneShot(peelSound);
  LevelManager::selectedStickers.push_back({stickerId, transform()->lossyScale()});
  // Another picture of this id on the page is no longer wanted once this one meets the request.
  if (LevelManager::instance) LevelManager::instance->ArmCurrentPage();
  Engine::Current().services().analytics.NewDesignEvent("StickerPeel");
  if (UIManager::instance && UIManager::instance->gameplayWindow) {
    GameplayWindow& hud = *UIManager::instance->gameplayWindow;
    hud.SetProgressSlider(static_cast<float>(LevelManager::selectedStickers.size()));
    hud.CompleteCutOut(stickerId);
  }
  if (LevelManager::instance) LevelManager::instance->CheckLevelOver();
  if (sticker) sticker->ChangeShaderQueue(kCutOutSortingOrder);
  // Once it has peeled it leaves the page for its icon.
  if (sticker && UIManager::instance && UIManager::instance->gameplayWindow)
    UIManager::instance->gameplayWindow->CollectCutOut(*sticker, stickerId);
  // Last, so the tutorial sees this cut-out counted and the phase's end decided.
  if (sectionListener_) SecondSectionListener(gesture);
  if (GameManager::instance && GameManager::instance->gameTutorial)
    GameManager::instance->gameTutorial->PictureCut();
}

void StickerBehaviour::Refuse() {
  Audio::PlayOneShot(wrongTapSound);
  if (!shake_.done()) return;  // a second shake would start from where the first has it
  // Side to side along the page, refusalShake world units either way: the page is stretched,
  // so the offset is taken into its frame.
  Transform& self = *transform();
  // Moving the offset point into the page's frame and subtracting the local position leaves just
  // the offset. On an unrotated page scaled by 2 along x, 0.06 world units become 0.03 local ones.
  Vector3 along = Vector3::right() * refusalShake;
  if (Transform* page = self.parent())
    along = page->InverseTransformPoint(self.position() + along) - self.localPosition();
  shake_ = StartCoroutine(Helper::IEShake(gameObject(), along, refusalTime, refusalSwings));
}

void StickerBehaviour::AddSectionListener() {
  sectionListener_ = true;
}

void StickerBehaviour::SecondSectionListener(const Gesture& _gesture) {
  if (!_gesture.pickedObject || _gesture.pickedObject != gameObject()) return;
  sectionListener_ = false;
  if (auto* sticker = GetComponent<Sticker>()) {
    sticker->ChangeShaderQueue(kCutOutSortingOrder);
    if (sticker->handClickTutorial) sticker->handClickTutorial->SetActive(false);
  }
  if (GameManager::instance && GameManager::instance->gameTutorial)
    GameManager::instance->gameTutorial->HintAnswered();
}

}  // namespace game
