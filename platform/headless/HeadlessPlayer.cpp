#include "platform/headless/HeadlessPlayer.h"

#include "platform/headless/TouchScriptPlayer.h"

namespace platform {

void HeadlessPlayer::Play(engine::Engine& engine) {
  TouchScriptPlayer touches(std::move(options_.touches));
  for (uint64_t i = 0; i < options_.frames; ++i) {
    touches.Feed(engine.touches(), engine.clock().frameCount + 1);
    engine.Step(engine::Engine::kFixedStep);
  }
}

}  // namespace platform
