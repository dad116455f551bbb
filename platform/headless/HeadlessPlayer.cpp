/*
 * Builds each frame's wall time and touches just before Step, because the step reads both. The
 * script is moved out of options_, so one Play consumes it.
 */
#include "platform/headless/HeadlessPlayer.h"

#include "platform/headless/TouchScriptPlayer.h"

namespace platform {

void HeadlessPlayer::Play(engine::Engine& engine) {
  TouchScriptPlayer touches(std::move(options_.touches));
  const int64_t startMs = engine.clock().wallTimeMs.value_or(0);
  for (uint64_t i = 0; i < options_.frames; ++i) {
    // Multiplying before dividing stops rounding from piling up: frames 1, 2 and 3 fall 16, 33 and
    // 50 ms after the start.
    engine.clock().wallTimeMs = startMs + static_cast<int64_t>((i + 1) * 1000 / 60);
    touches.Feed(engine.touches(), engine.clock().frameCount + 1);
    engine.Step(engine::Engine::kFixedStep);
  }
}

}  // namespace platform
