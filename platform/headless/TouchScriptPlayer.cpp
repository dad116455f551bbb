#include "platform/headless/TouchScriptPlayer.h"

namespace platform {

namespace {

engine::PointerPhase PhaseOf(TouchCommand::Kind kind) {
  switch (kind) {
    case TouchCommand::Kind::Down:
      return engine::PointerPhase::Down;
    case TouchCommand::Kind::Move:
      return engine::PointerPhase::Move;
    case TouchCommand::Kind::Up:
      break;
  }
  return engine::PointerPhase::Up;
}

}  // namespace

void TouchScriptPlayer::Feed(engine::TouchService& touches, uint64_t frame) {
  // Commands of frames already gone (a script that starts before the first frame) go now.
  while (next_ < script_.commands.size() && script_.commands[next_].frame <= frame) {
    const TouchCommand& command = script_.commands[next_++];
    touches.PushPointer(PhaseOf(command.kind), command.finger, {command.x, command.y});
  }
}

}  // namespace platform
