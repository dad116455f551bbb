/*
 * Steps the frame clock and answers the static time queries, looking up the clock of the current
 * engine parts on each call.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/EngineParts.h"

namespace engine {

int64_t SystemWallTimeMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void FrameClock::Advance(float unscaledSeconds) {
  unscaledDeltaTime = unscaledSeconds;
  // The scale is applied once, as the frame begins, so a SetTimeScale during the frame shows from
  // the next Advance: at 0.5, a 0.02 s frame adds 0.01 s.
  deltaTime = unscaledSeconds * timeScale;
  time += deltaTime;
  ++frameCount;
}

float Time::deltaTime() {
  return EngineParts::Current().clock->deltaTime;
}
float Time::unscaledDeltaTime() {
  return EngineParts::Current().clock->unscaledDeltaTime;
}
float Time::time() {
  return static_cast<float>(EngineParts::Current().clock->time);
}
uint64_t Time::frameCount() {
  return EngineParts::Current().clock->frameCount;
}
float Time::timeScale() {
  return EngineParts::Current().clock->timeScale;
}
void Time::SetTimeScale(float scale) {
  EngineParts::Current().clock->timeScale = scale;
}

}  // namespace engine
