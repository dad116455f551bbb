/*
 * Turns queued pointer events into gesture events for one followed finger. Deliver drains the
 * queue: a press starts the touch and picks its object, moves only update the position, and a
 * release raises the closing events and frees the finger. Each event's record is built by Record,
 * which also advances the position that the next delta is measured from.
 */
#include "engine/input/TouchService.h"

#include <limits>
#include <utility>

#include "engine/core/EngineParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenSize.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace engine {

TouchService::TouchService(CameraRegistry& cameras, ColliderRegistry& colliders,
                           const ScreenSize& screen)
    : cameras_(cameras), colliders_(colliders), screen_(screen) {}

TouchService& TouchService::Current() {
  return *EngineParts::Current().touches;
}

void TouchService::PushPointer(PointerPhase phase, int fingerId, Vector2 screenPosition) {
  queue_.push_back({phase, fingerId, screenPosition});
}

void TouchService::Deliver() {
  if (delivering_) return;
  delivering_ = true;
  processing_.clear();
  // Handlers may push events while the loop runs; after the swap those land in queue_, not in the
  // vector being walked.
  std::swap(queue_, processing_);
  for (const PointerEvent& event : processing_) {
    if (finger_ < 0) {
      // With no finger followed, a Move or Up is dropped, such as one from a finger ignored
      // earlier.
      if (event.phase == PointerPhase::Down) Begin(event);
      continue;
    }
    if (event.fingerId != finger_) continue;  // a second finger
    position_ = event.position;
    if (event.phase == PointerPhase::Up) {
      RaiseTouchDown();
      End();
    }
  }
  // Several moves in a frame give one touch-down, at the last position. A touch that ended in the
  // loop has already raised its own.
  if (finger_ >= 0) RaiseTouchDown();
  delivering_ = false;
}

void TouchService::Begin(const PointerEvent& event) {
  finger_ = event.fingerId;
  startPosition_ = position_ = lastRaised_ = event.position;
  GameObject* picked = Pick(position_, cameras_.main());
  startObject_ = picked;
  // Kept apart from startObject_ so that End still sees a drag when the object has gone inactive
  // since.
  startedOnObject_ = picked != nullptr;
  onTouchStart.Raise(Record(picked));
}

void TouchService::RaiseTouchDown() {
  onTouchDown.Raise(Record(StartObject()));
}

void TouchService::End() {
  // Picked once, before the touch-up handlers run; swipe-end gets this same record.
  Gesture gesture = Record(PickRelease(position_, cameras_.main()));
  onTouchUp.Raise(gesture);
  bool drag = startedOnObject_ && !settings.swipeOnPickedObject;
  if (gesture.swipe != SwipeDirection::None && !drag) onSwipeEnd.Raise(gesture);
  finger_ = -1;
  startObject_ = nullptr;
  startedOnObject_ = false;
}

Gesture TouchService::Record(GameObject* picked) {
  Gesture gesture;
  gesture.fingerIndex = finger_;
  gesture.position = position_;
  gesture.startPosition = startPosition_;
  gesture.deltaPosition = position_ - lastRaised_;
  gesture.pickedObject = picked;
  gesture.swipeVector = position_ - startPosition_;
  gesture.swipeLength = gesture.swipeVector.Magnitude();
  // At the default share, a screen 960 pixels high has a threshold of 25 pixels.
  gesture.swipe = ClassifySwipe(gesture.swipeVector,
                                settings.swipeThreshold * static_cast<float>(screen_.height));
  gesture.camera = cameras_.main();
  if (gesture.camera) gesture.cameraView = gesture.camera->view();
  // On release, touch-down has just set this, so touch-up carries a zero deltaPosition.
  lastRaised_ = position_;
  return gesture;
}

GameObject* TouchService::Pick(Vector2 position, Camera* camera) const {
  if (!camera) return nullptr;
  RaycastHit hit;
  if (!colliders_.Raycast(camera->ScreenPointToRay(position), hit)) return nullptr;
  return hit.gameObject();
}

GameObject* TouchService::PickRelease(Vector2 position, Camera* camera) const {
  GameObject* start = StartObject();
  if (start && camera) {
    Ray ray = camera->ScreenPointToRay(position);
    RaycastHit hit;
    // A hit on the start object wins even when another collider is nearer.
    for (const auto& component : start->components()) {
      auto* collider = dynamic_cast<const Collider*>(component.get());
      if (collider && collider->isActiveAndEnabled() &&
          collider->Raycast(ray, hit, std::numeric_limits<float>::infinity()))
        return start;
    }
  }
  return Pick(position, camera);
}

GameObject* TouchService::StartObject() const {
  GameObject* start = startObject_.get();
  return start && start->activeInHierarchy() ? start : nullptr;
}

}  // namespace engine
