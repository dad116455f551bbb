// The gesture record the touch service hands to every handler: where the finger is, what it
// picked, which way it has swiped, and two questions about it — the world point at a depth in
// front of the main camera, and whether it lies inside a UI rectangle. Screen positions are
// pixels with the origin at the bottom left. The record is valid during its delivery only.
#pragma once

#include "engine/input/SwipeDirection.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace engine {

class GameObject;
class RectTransform;

class Gesture {
 public:
  int fingerIndex = -1;
  Vector2 position;
  Vector2 startPosition;  // where the touch began
  Vector2 deltaPosition;  // since the touch's previous event
  // Touch start: the object of the nearest enabled collider under the finger. Touch down:
  // that same object for the whole touch (a dragged sticker stays picked). Touch up and swipe
  // end: that object again if the finger is still over one of its colliders, otherwise the
  // nearest one under the finger. Null when there is none.
  GameObject* pickedObject = nullptr;
  SwipeDirection swipe = SwipeDirection::None;  // from startPosition to position
  float swipeLength = 0;                        // pixels
  Vector2 swipeVector;
  Camera* camera = nullptr;  // the main camera when the event was raised
  CameraView cameraView;     // and how it stood then

  // The world point `depth` world units in front of the main camera, under the finger.
  Vector3 GetTouchToWorldPoint(float depth) const;
  // Whether the finger lies inside the rectangle's screen rectangle on its canvas. The UI
  // answers it, above the touches: engine/ui/RectTransform.cpp defines it.
  bool IsOverRectTransform(const RectTransform* rect) const;
  bool IsOverRectTransform(const RectTransform& rect) const { return IsOverRectTransform(&rect); }
};

}  // namespace engine
