// Mouse and touch from SDL into the touch-gesture service, as raw pointer events in screen
// pixels with the origin at the bottom left. The mouse is one finger (id 0) while its left
// button is held; each touch finger gets an id of its own from 1 up. SDL's own mouse-to-touch
// and touch-to-mouse copies are switched off and dropped, so one press is one touch.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/input/TouchService.h"

namespace platform::sdl {

// Window points to drawable pixels: the two sizes SDL reports for the window.
struct PointerSpace {
  int windowWidth = 1, windowHeight = 1;
  int drawableWidth = 1, drawableHeight = 1;
};

class SdlInput {
 public:
  static constexpr int kMouseFinger = 0;

  // Before the video subsystem starts: no synthetic events either way.
  static void ConfigureHints();

  // Feeds `event` to `touches` when it is a pointer event; true when it was one (taken or
  // dropped as a synthetic copy).
  bool Handle(const SDL_Event& event, engine::TouchService& touches, const PointerSpace& space);

 private:
  enum class FingerStep { Down, Move, Up };
  int FingerId(SDL_FingerID finger, FingerStep step);

  bool mouseDown_ = false;
  engine::Vector2 mouseAt_;
  std::vector<std::pair<SDL_FingerID, int>> fingers_;  // fingers down, with their ids
  int nextFinger_ = 1;
};

}  // namespace platform::sdl
