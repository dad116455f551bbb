// Plays an Engine with no window, as the window player does in one: every frame it pushes the
// touch script's commands for that frame to the touch-gesture service and steps the engine by
// the fixed step, until the frames have run. Nothing is drawn. Its wall clock is the fixed
// step's too: frame N is N × 1000 / 60 ms after the wall time the engine had at the start (0
// when it had none), so two runs of one script write the same events, byte for byte. The
// command line's --headless mode uses it.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/main/Engine.h"
#include "platform/headless/TouchScript.h"

namespace platform {

struct HeadlessPlayOptions {
  uint64_t frames = 0;  // how many frames to step
  TouchScript touches;  // pushed before the frames they name (the first frame is 1)
};

class HeadlessPlayer {
 public:
  explicit HeadlessPlayer(HeadlessPlayOptions options) : options_(std::move(options)) {}

  // Steps `engine` the given number of frames at Engine::kFixedStep, feeding the script.
  void Play(engine::Engine& engine);

 private:
  HeadlessPlayOptions options_;
};

}  // namespace platform
