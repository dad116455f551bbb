/*
 * Turns SDL's mouse and finger events into pointer events in drawable pixels and pushes them to
 * the touch service. Handle sorts an event by type, converts its position with FromWindowPoint or
 * FromTouch, and asks FingerId which id a finger carries. The held-button flag, the last mouse
 * position and the table of fingers live on between calls, so events must come in the order SDL
 * delivers them.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace platform::sdl {

namespace {

// SDL counts y down from the top, so it is scaled first and then taken from the drawable height.
// In a 540 x 960 window with a 1080 x 1920 drawable, the point (100, 200) becomes (200, 1520).
// Both window sizes are divisors and must not be zero.
engine::Vector2 FromWindowPoint(int x, int y, const PointerSpace& space) {
  float sx = static_cast<float>(space.drawableWidth) / static_cast<float>(space.windowWidth);
  float sy = static_cast<float>(space.drawableHeight) / static_cast<float>(space.windowHeight);
  return {static_cast<float>(x) * sx,
          static_cast<float>(space.drawableHeight) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window, so the window size plays no part: (0.5,
// 0.25) on a 1080 x 1920 drawable becomes (540, 1440).
engine::Vector2 FromTouch(float x, float y, const PointerSpace& space) {
  return {x * static_cast<float>(space.drawableWidth),
          (1 - y) * static_cast<float>(space.drawableHeight)};
}

}  // namespace

void SdlInput::ConfigureHints() {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

bool SdlInput::Handle(const SDL_Event& event, engine::TouchService& touches,
                      const PointerSpace& space) {
  using engine::PointerPhase;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& button = event.button;
      if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return true;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Only a change of state goes on. A release that arrives after a lost focus has already
      // ended the press is dropped here, so the service gets no second Up.
      if (down == mouseDown_) return true;
      mouseDown_ = down;
      mouseAt_ = FromWindowPoint(button.x, button.y, space);
      touches.PushPointer(down ? PointerPhase::Down : PointerPhase::Up, kMouseFinger, mouseAt_);
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& motion = event.motion;
      if (motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
      mouseAt_ = FromWindowPoint(motion.x, motion.y, space);
      touches.PushPointer(PointerPhase::Move, kMouseFinger, mouseAt_);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& finger = event.tfinger;
      if (finger.touchId == SDL_MOUSE_TOUCHID) return true;
      FingerStep step = event.type == SDL_FINGERDOWN ? FingerStep::Down
                        : event.type == SDL_FINGERUP ? FingerStep::Up
                                                     : FingerStep::Move;
      int id = FingerId(finger.fingerId, step);
      if (id < 0) return true;
      PointerPhase phase = step == FingerStep::Down ? PointerPhase::Down
                           : step == FingerStep::Up ? PointerPhase::Up
                                                    : PointerPhase::Move;
      touches.PushPointer(phase, id, FromTouch(finger.x, finger.y, space));
      return true;
    }
    case SDL_WINDOWEVENT:
      // A press that the window loses (it was hidden or lost focus) ends where it was.
      if (mouseDown_ && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                         event.window.event == SDL_WINDOWEVENT_HIDDEN)) {
        mouseDown_ = false;
        touches.PushPointer(PointerPhase::Up, kMouseFinger, mouseAt_);
      }
      // False even when a press was just ended: the event itself is not a pointer event.
      return false;
    default:
      return false;
  }
}

// The id of a finger: a new one when it goes down, the one it had while it moves and as it
// lifts (then it is free again), and none (-1) for a finger never seen going down, or one
// that goes down twice.
int SdlInput::FingerId(SDL_FingerID finger, FingerStep step) {
  auto known = std::find_if(fingers_.begin(), fingers_.end(),
                            [finger](const auto& entry) { return entry.first == finger; });
  if (step == FingerStep::Down) {
    if (known != fingers_.end()) return -1;
    // The counter only rises. With fingers 1 and 2 down, lifting the first and putting down
    // another gives the new one 3, so an id is not shared by two touches.
    fingers_.emplace_back(finger, nextFinger_);
    return nextFinger_++;
  }
  if (known == fingers_.end()) return -1;
  // Copied out first, because the erase below invalidates `known`.
  int id = known->second;
  if (step == FingerStep::Up) fingers_.erase(known);
  return id;
}

}  // namespace platform::sdl
