// The touch-gesture service. The platform pushes raw pointer events (down, move, up with a
// finger id and a screen position in pixels, origin bottom left; the mouse is one finger);
// at the input pass of each frame (Engine::Step) the service turns them into touch-start,
// touch-down, touch-up and swipe-end events and delivers them to the handlers registered on
// each. The magazine pages, the cut-out pictures, the scrapbook, its stickers and the UI
// buttons listen to it.
//
// One frame's events for a touch come in this order: touch-start (the frame it began),
// touch-down (once in every frame in which the finger was down, the first and the last frame
// included, at its latest position), touch-up (the frame it was lifted), then swipe-end when
// the finger ended further from where it began than settings.swipeThreshold, a share of the
// screen's height (so a phone's dense screen and a desktop window feel the same) — unless the
// touch began on a pickable object: that is a drag of the object, and by default it raises no
// swipe-end. One finger at a time: while one is down, other fingers are ignored until they lift.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Gesture.h"
#include "engine/input/GestureEvent.h"

namespace engine {

class CameraRegistry;
class ColliderRegistry;
class GameObject;
struct ScreenSize;

enum class PointerPhase { Down, Move, Up };

// One raw event from the platform, as PushPointer takes it.
struct PointerEvent {
  PointerPhase phase;
  int fingerId;
  Vector2 position;
};

class TouchService {
 public:
  struct Settings {
    // From the start to the release, as a share of the screen's height; longer is a swipe.
    float swipeThreshold = 50.0f / 1920;  // 0.026: 50 pixels of a 1920-pixel screen
    // A touch that begins on an object with an enabled collider also raises swipe-end.
    bool swipeOnPickedObject = false;
  };

  TouchService(CameraRegistry& cameras, ColliderRegistry& colliders, const ScreenSize& screen);
  TouchService(const TouchService&) = delete;
  TouchService& operator=(const TouchService&) = delete;

  // The current engine's service.
  static TouchService& Current();

  GestureEvent onTouchStart;
  GestureEvent onTouchDown;
  GestureEvent onTouchUp;
  GestureEvent onSwipeEnd;
  Settings settings;

  // From the platform (or a test or touch script): queued, and delivered at the input pass of
  // the next Engine::Step, in the order pushed.
  void PushPointer(PointerPhase phase, int fingerId, Vector2 screenPosition);
  // What the next input pass will deliver, in the order pushed: a replay records it.
  const std::vector<PointerEvent>& queued() const { return queue_; }

  // The input pass of the frame: called by Engine::Step only. Events pushed by handlers wait
  // for the next frame.
  void Deliver();

  // The finger the service follows, as of the last delivery.
  bool fingerDown() const { return finger_ >= 0; }
  Vector2 fingerPosition() const { return position_; }

 private:
  void Begin(const PointerEvent& event);
  void RaiseTouchDown();
  void End();
  Gesture Record(GameObject* picked);
  GameObject* Pick(Vector2 position, Camera* camera) const;
  // The object the touch began on if the finger is still over one of its enabled colliders,
  // otherwise the nearest one under it.
  GameObject* PickRelease(Vector2 position, Camera* camera) const;
  GameObject* StartObject() const;

  CameraRegistry& cameras_;
  ColliderRegistry& colliders_;
  const ScreenSize& screen_;
  std::vector<PointerEvent> queue_;
  std::vector<PointerEvent> processing_;  // kept for its capacity: a steady frame allocates nothing
  bool delivering_ = false;

  int finger_ = -1;
  Vector2 startPosition_;
  Vector2 position_;
  Vector2 lastRaised_;  // position of the touch's previous event
  Ref<GameObject> startObject_;
  bool startedOnObject_ = false;
};

}  // namespace engine
