// The answer to a tap on a picture of the current page that the level does not ask for (or no
// longer needs): the picture shakes its head and the wrong-tap sound is heard, and nothing is
// cut. Such a picture is not armed, so the touch service does not pick it (its collider is off);
// this listener finds it under the finger itself. It lives beside LevelManager, whose pages it
// looks at, and answers only while taps on pictures count (GameTutorial::canClick) and no page
// is moving.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/Gesture.h"

namespace game {

using namespace engine;

class StickerBehaviour;

class WrongTapFeedback : public ComponentOf<WrongTapFeedback> {
 public:
  void OnTouchUp(const Gesture& gesture);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The nearest picture of the current page under the screen point that a tap there would
  // refuse; null when there is none.
  StickerBehaviour* RefusedPictureAt(const Gesture& gesture, Vector2 screen) const;
};

}  // namespace game
