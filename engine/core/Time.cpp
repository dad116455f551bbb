/*
 * Advances the frame clock and answers the static time queries from the current Engine's clock.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace engine {

int64_t SystemWallTimeMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void FrameClock::Advance(float unscaledSeconds) {
  unscaledDeltaTime = unscaledSeconds;
  // A 0.02 s frame at scale 0.5 adds 0.01 s of game time; at scale 0 game time stands still while
  // frames still count.
  deltaTime = unscaledSeconds * timeScale;
  time += deltaTime;
  ++frameCount;
}

float Time::deltaTime() {
  return Engine::Current().clock().deltaTime;
}
float Time::unscaledDeltaTime() {
  return Engine::Current().clock().unscaledDeltaTime;
}
float Time::time() {
  return static_cast<float>(Engine::Current().clock().time);
}
uint64_t Time::frameCount() {
  return Engine::Current().clock().frameCount;
}
float Time::timeScale() {
  return Engine::Current().clock().timeScale;
}
void Time::SetTimeScale(float scale) {
  // Takes effect at the next Advance; this frame's deltaTime stays.
  Engine::Current().clock().timeScale = scale;
}

}  // namespace engine
