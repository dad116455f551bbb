// Frame time. FrameClock is the engine's own record of it; Time is what game code reads:
// the scaled frame duration, the unscaled one, the game time so far, the frame number and the
// time scale, all of the current Engine.
#pragma once

#include <cstdint>
#include <optional>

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
  // The wall-clock time of the frame, in milliseconds since 1970-01-01 UTC, as the platform set
  // it before the frame: the events of a frame carry it, so a replay stamps them alike. Unset,
  // events read the system clock.
  std::optional<int64_t> wallTimeMs;
};

// Milliseconds since 1970-01-01 UTC by the system clock, for platforms that play in real time.
int64_t SystemWallTimeMs();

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
