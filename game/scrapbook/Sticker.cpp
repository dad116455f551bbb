/*
 * Carries one sticker from the tray to a page of the book and changes how its renderer draws it. A
 * touch down on the sticker puts it under the finger at full size; the touch up either hands it to
 * Stick, which parents it to the open page and has the ScrapbookManager count it, or starts
 * ReturnHome. The touch handlers run only between ET_Subscribe and ET_Unsubscribe, and dragging
 * also waits for the shared b_canDrag gate. The counter trip_ lets a new touch stop a flight home
 * that is still running.
 */
#include "game/scrapbook/Sticker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/input/TouchService.h"
#include "engine/main/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/tutorial/GameTutorial.h"

namespace game {

namespace {

ScrapbookManager* Scrapbook() {
  return GameManager::instance ? GameManager::instance->scrapManager.get() : nullptr;
}

}  // namespace

// ReturnHome flies back to the place and scale read here, so the tray has to be laid out, and the
// sticker shrunk to fit it, before this runs.
void Sticker::Start() {
  ogPos = transform()->position();
  homeScale = transform()->localScale();
}

TexturePtr Sticker::CurrentTexture() const {
  if (!SMRenderer || !SMRenderer->sharedMaterial()) return nullptr;
  return SMRenderer->sharedMaterial()->GetTexture(properties::kMainTex);
}

void Sticker::SetCurrentTexture(TexturePtr texture) {
  ChangeTexture(std::move(texture), Color::white());
}

void Sticker::ChangeTexture(TexturePtr _texture, Color backColor) {
  if (!SMRenderer) return;
  // The block is filled from the renderer first, so that a value set earlier, such as
  // ChangeColor's tint, is kept when the block is written back.
  SMRenderer->GetPropertyBlock(block_);
  block_.SetTexture(properties::kMainTex, std::move(_texture));
  block_.SetColor(properties::kBackColor, backColor);
  SMRenderer->SetPropertyBlock(block_);
}

void Sticker::ChangeTexture(StickerRef _stickerRef, Color backColor) {
  ScrapbookManager* scrapbook =
      GameManager::instance ? GameManager::instance->scrapManager.get() : nullptr;
  // A negative reference turns into a huge index in this cast, so the single comparison below
  // rejects it too.
  auto index = static_cast<size_t>(_stickerRef);
  if (!scrapbook || index >= scrapbook->stickerTextures.size()) return;
  ChangeTexture(scrapbook->stickerTextures[index], backColor);
}

void Sticker::ChangeColor(Color _newColor) {
  if (!SMRenderer) return;
  SMRenderer->GetPropertyBlock(block_);
  block_.SetColor(properties::kColor, _newColor);
  SMRenderer->SetPropertyBlock(block_);
}

void Sticker::ChangeShaderQueue(int _newValue) {
  if (SMRenderer) SMRenderer->sortingOrder = _newValue;
}

void Sticker::Peel() {
  if (anim) anim->SetTrigger(kPeel);
}

void Sticker::Appear() {
  if (anim) anim->SetTrigger(kAppear);
}

// [In the scrapbook]

void Sticker::ET_Subscribe() {
  TouchService& touches = TouchService::Current();
  touches.onTouchDown.Subscribe(this, &Sticker::On_TouchDown);
  touches.onTouchUp.Subscribe(this, &Sticker::On_TouchUp);
}

void Sticker::ET_Unsubscribe() {
  TouchService& touches = TouchService::Current();
  touches.onTouchDown.Unsubscribe(this, &Sticker::On_TouchDown);
  touches.onTouchUp.Unsubscribe(this, &Sticker::On_TouchUp);
  touches.onTouchUp.Unsubscribe(this, &Sticker::TutorialFirstStep);
  touches.onTouchUp.Unsubscribe(this, &Sticker::TutorialSecondStep);
}

void Sticker::SubscribeTutorialStep(int _step) {
  TouchService& touches = TouchService::Current();
  if (_step == 1) touches.onTouchUp.Subscribe(this, &Sticker::TutorialFirstStep);
  if (_step == 2) touches.onTouchUp.Subscribe(this, &Sticker::TutorialSecondStep);
}

void Sticker::TutorialFirstStep(const Gesture& gesture) {
  TutorialStep(gesture, GameTutorial::kFirstTutorial);
}

void Sticker::TutorialSecondStep(const Gesture& gesture) {
  TutorialStep(gesture, GameTutorial::kSecondTutorial);
}

// A step counts as done once the finger lifts from this very sticker, whether it was pasted or
// flies home.
void Sticker::TutorialStep(const Gesture& gesture, const char* tutorial) {
  if (!gesture.pickedObject || gesture.pickedObject != gameObject()) return;
  GameTutorial* script =
      GameManager::instance ? GameManager::instance->gameTutorial.get() : nullptr;
  if (script && script->handScrapbook) script->handScrapbook->SetActive(false);
  SaveManager::SaveTutorialState(tutorial, true);
}

bool Sticker::IsDragged(const Gesture& gesture) const {
  return gesture.pickedObject && ScrapbookManager::b_canDrag &&
         gesture.pickedObject == gameObject();
}

void Sticker::On_TouchDown(const Gesture& gesture) {
  if (!IsDragged(gesture)) return;
  ++trip_;  // picked up on its way home: the finger has it
  // PlaceInTray stores the unshrunk scale here; zero means that none was stored, and the sticker
  // keeps the scale it has.
  if (dragScale != Vector3::zero()) transform()->SetLocalScale(dragScale);
  transform()->SetPosition(gesture.GetTouchToWorldPoint(kDragDepth));
}

void Sticker::On_TouchUp(const Gesture& gesture) {
  if (!IsDragged(gesture)) return;
  ScrapbookManager* scrapbook = Scrapbook();
  int page = scrapbook ? scrapbook->currentPage : -1;
  Debug::LogError("cur page: " + std::to_string(page));
  const RectTransform* book =
      UIManager::instance ? UIManager::instance->scrapbookRect.get() : nullptr;
  // A closed book has page -1 and fails here, so the sticker goes home; the range is tested before
  // `pages` is indexed.
  bool onOpenPage = gesture.IsOverRectTransform(book) && page >= 0 &&
                    page < static_cast<int>(scrapbook->pages.size()) && scrapbook->pages[page];
  if (onOpenPage) {
    Stick(gesture.GetTouchToWorldPoint(kDragDepth), scrapbook->pages[page]->transform());
  } else {
    StartCoroutine(ReturnHome());
  }
}

Routine Sticker::ReturnHome() {
  // Each flight keeps its own number. A later pick-up or flight raises trip_, and this one ends at
  // its next frame without moving the sticker again.
  const uint32_t trip = ++trip_;
  const Vector3 from = transform()->position();
  const Vector3 fromScale = transform()->localScale();
  float elapsed = 0;
  while (elapsed < returnTime) {
    co_await WaitForFrame();
    if (trip != trip_) co_return;
    elapsed += Time::deltaTime();
    const float u = std::min(elapsed / returnTime, 1.0f);
    // Fast at first and slow at the end: halfway through the time, u = 0.5 gives 1 - 0.125 = 0.875
    // of the way.
    const float eased = 1 - (1 - u) * (1 - u) * (1 - u);
    transform()->SetPosition(from + (ogPos - from) * eased);
    transform()->SetLocalScale(fromScale + (homeScale - fromScale) * eased);
  }
  // Lands exactly on the home values, also when returnTime is zero and the loop never runs.
  transform()->SetPosition(ogPos);
  transform()->SetLocalScale(homeScale);
}

void Sticker::Stick(Vector3 _newPos, Transform* _parent) {
  Engine::Current().services().analytics.NewDesignEvent("Stick");
  ScrapbookManager* scrapbook = Scrapbook();
  int page = scrapbook ? scrapbook->currentPage : 0;
  // Placed as it will lie once its page rests open: upright where it was let go, however far
  // the page is in its turn. It goes down the camera's line of sight through `_newPos` to its
  // height above the page, so that it stays under the finger on the screen: straight down the
  // page it would lie nearer the middle of the screen, the more the farther out it was let go.
  auto paste = [this, _newPos, _parent, page, scrapbook] {
    transform()->SetParent(_parent, true);
    transform()->SetPosition(_newPos);
    Vector3 local = transform()->localPosition();
    if (const Camera* camera = Camera::main()) {
      const Vector3 eye = _parent->InverseTransformPoint(camera->transform()->position());
      // Scales the line from the eye to reach the pasted height. With the eye at z 10, the point
      // at z 2 and a height of 0, the factor is -10 / -8 = 1.25, so a point 4 to the side of the
      // eye lands 5 to the side. The test avoids dividing by zero when both are at one height.
      if (std::fabs(local.z - eye.z) > 1e-6f)
        local = eye + (local - eye) * ((PastedHeight(page) - eye.z) / (local.z - eye.z));
    }
    transform()->SetLocalPosition({local.x, local.y, PastedHeight(page)});
    // Comes last because it measures the sticker as drawn at its final height and place.
    if (scrapbook) scrapbook->KeepOnPage(*this, *_parent);
  };
  if (scrapbook && _parent)
    scrapbook->AtRest(*_parent, paste);
  else
    paste();
  if (anim) anim->SetTrigger(kStick);
  Audio::PlayOneShot(stickSound);
  // With its collider off and its handlers removed, a pasted sticker can't be dragged again, so it
  // is counted once.
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
  ET_Unsubscribe();
  if (scrapbook) scrapbook->CheckScrapbookOver();
}

// Only moves the sticker and plays the animation: it gets no new parent, stays subscribed and
// isn't counted.
void Sticker::Stick(Vector3 _newPos) {
  transform()->SetPosition(_newPos);
  if (anim) anim->SetTrigger(kStick);
}

}  // namespace game
