// Plays a touch script into the engine's touch-gesture service: before each frame it pushes
// that frame's commands, so they are delivered at the frame's input pass. Used by headless
// play and by scene tests.
#pragma once

#include <cstddef>

#include "engine/input/TouchService.h"
#include "platform/headless/TouchScript.h"

namespace platform {

class TouchScriptPlayer {
 public:
  explicit TouchScriptPlayer(TouchScript script) : script_(std::move(script)) {}

  // Pushes the commands of `frame` (the number of the frame about to be stepped).
  void Feed(engine::TouchService& touches, uint64_t frame);
  bool finished() const { return next_ >= script_.commands.size(); }

 private:
  TouchScript script_;
  size_t next_ = 0;
};

}  // namespace platform
