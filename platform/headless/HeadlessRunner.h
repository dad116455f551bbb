// The headless platform: no window and nothing drawn; frames advance at the engine's fixed
// step, as tests, replays and benchmarks need.
#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

namespace platform {

// Runs `frames` frames of `engine` at the fixed step.
void RunHeadless(engine::Engine& engine, uint64_t frames);

}  // namespace platform
