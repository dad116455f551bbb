/*
 * Replays recorded frames in order, setting each one's screen, time and pointers before Step,
 * which consumes them.
 */
#include "platform/headless/ReplayPlayer.h"

#include <algorithm>

namespace platform {

uint64_t ReplayPlayer::Play(engine::Engine& engine, uint64_t frames) {
  const uint64_t recorded = replay_.frames.size();
  // With 100 recorded frames, a request for 0 or 500 plays 100, and one for 30 plays 30.
  const uint64_t count = frames == 0 ? recorded : std::min(frames, recorded);
  for (uint64_t i = 0; i < count; ++i) {
    const ReplayFrame& frame = replay_.frames[i];
    engine.screen() = {frame.width, frame.height};
    engine.clock().wallTimeMs = frame.wallTimeMs;
    for (const engine::PointerEvent& pointer : frame.pointers)
      engine.touches().PushPointer(pointer.phase, pointer.fingerId, pointer.position);
    engine.Step(frame.step);
  }
  return count;
}

}  // namespace platform
