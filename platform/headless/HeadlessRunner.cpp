/*
 * Steps the engine in a plain loop; zero frames leave it untouched.
 */
#include "platform/headless/HeadlessRunner.h"

namespace platform {

void RunHeadless(engine::Engine& engine, uint64_t frames) {
  for (uint64_t i = 0; i < frames; ++i) engine.Step(engine::Engine::kFixedStep);
}

}  // namespace platform
