// Frame time. FrameClock is the engine's own record of it; Time is what game code reads:
// the scaled frame duration, the unscaled one, the game time so far, the frame number and the
// time scale, all of the current Engine.
#pragma once

#include <cstdint>

namespace engine {

class FrameClock {
 public:
  // Starts a frame that lasted `unscaledSeconds` of real (or fixed-step) time.
  void Advance(float unscaledSeconds);

  float deltaTime = 0;          // scaled
  float unscaledDeltaTime = 0;  // as the platform measured it
  double time = 0;              // scaled game time since the engine started
  uint64_t frameCount = 0;      // frames begun so far; the first frame is 1
  float timeScale = 1;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static uint64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
};

}  // namespace engine
