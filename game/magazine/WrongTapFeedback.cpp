/*
 * Answers taps on pictures the level does not want, for as long as the component is enabled.
 * OnTouchUp discards swipes, moving pages and touches that picked an object, then probes the page
 * at the release and start points and calls Refuse when both give the same picture.
 */
#include "game/magazine/WrongTapFeedback.h"

#include <limits>

#include "engine/input/TouchService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/LevelManager.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/tutorial/GameTutorial.h"

namespace game {

void WrongTapFeedback::OnEnable() {
  TouchService::Current().onTouchUp.Subscribe(this, &WrongTapFeedback::OnTouchUp);
}

void WrongTapFeedback::OnDisable() {
  TouchService::Current().onTouchUp.Unsubscribe(this, &WrongTapFeedback::OnTouchUp);
}

// A tap, begun and ended on the same refused picture, and no armed picture picked instead.
void WrongTapFeedback::OnTouchUp(const Gesture& gesture) {
  if (!GameTutorial::canClick || LevelManager::ChangingPage()) return;
  if (gesture.swipe != SwipeDirection::None || !gesture.camera) return;
  if (gesture.pickedObject) return;  // an armed picture: its own handler cuts it
  StickerBehaviour* picture = RefusedPictureAt(gesture, gesture.position);
  if (picture && picture == RefusedPictureAt(gesture, gesture.startPosition)) picture->Refuse();
}

// Tests the direct children of the current page with a ray from the gesture's camera, so the
// caller must have checked that camera for null.
StickerBehaviour* WrongTapFeedback::RefusedPictureAt(const Gesture& gesture, Vector2 screen) const {
  LevelManager* levels = LevelManager::instance.get();
  Transform* page = levels ? levels->CurrentPageObject() : nullptr;
  if (!page) return nullptr;
  const Ray ray = gesture.camera->ScreenPointToRay(screen);
  StickerBehaviour* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < page->childCount(); ++i) {
    GameObject* object = page->GetChild(i)->gameObject();
    auto* picture = object->GetComponent<StickerBehaviour>();
    auto* collider = object->GetComponent<Collider>();
    if (!object->activeInHierarchy() || !picture || !collider || picture->cutOut ||
        picture->armed() || levels->HasUnmetRequest(picture->stickerId))
      continue;
    RaycastHit hit;
    // The best distance so far is passed as the ray's limit, so a later hit replaces the earlier
    // one by being nearer.
    if (collider->Raycast(ray, hit, nearestDistance)) {
      nearest = picture;
      nearestDistance = hit.distance;
    }
  }
  return nearest;
}

}  // namespace game
