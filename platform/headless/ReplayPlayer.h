// Plays a replay's frames into an engine, as the window played them: before each frame it sets
// the screen and the wall time the window had and pushes the pointer events the window took,
// then steps by the window's step. Nothing is drawn. The command line's --replay uses it; the
// scene must have been started as the replay's start says (seed, assets, tutorials, saves).
#pragma once

#include <cstdint>

#include "engine/main/Engine.h"
#include "platform/headless/Replay.h"

namespace platform {

class ReplayPlayer {
 public:
  explicit ReplayPlayer(const Replay& replay) : replay_(replay) {}

  // Steps `engine` through the replay's frames, or through its first `frames` when that is
  // fewer (0: all of them); returns how many were played.
  uint64_t Play(engine::Engine& engine, uint64_t frames = 0);

 private:
  const Replay& replay_;
};

}  // namespace platform
