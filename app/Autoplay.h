// `scrapbook autoplay`: the autoplay bot (AutoPlayer) plays the levels headless, as a player
// would, until it has completed the levels asked for (the game starts over after its last).
// One line per level: its number, frames, game seconds, cut-outs and pastes. It stops when the
// game has shown no progress for 30 s of game time, and prints where and the state. The error
// lines the engine logs are counted (the game's own diagnostic lines apart, which are not
// printed); a long run also measures its memory, level by level. Used by AutoplayCommand; `./x
// soak` plays 1,000 levels.
#pragma once

#include "app/ExitStatus.h"

#include <cstdint>
#include <optional>

namespace engine {
class Engine;
}

struct ChaosFigures;

struct AutoplayOptions {
  uint64_t levels = 0;    // 0: each level of the catalogue once
  bool firstRun = false;  // from an empty store, so the tutorial guides it
  // The chaos player plays beside the bot, from this seed (ChaosRun), adding to `figures`.
  std::optional<uint64_t> chaosSeed;
  ChaosFigures* figures = nullptr;
};

namespace autoplay {

constexpr int kCompleted = exit_status::kOk;
constexpr int kStuck =
    exit_status::kBotFailed;  // no progress: the line says where, the state follows
constexpr int kErrorLines =
    exit_status::kBotFailed;  // the engine logged errors other than the game's own
constexpr int kMemoryGrows =
    exit_status::kBotFailed;  // the last levels took more memory than the first
constexpr int kChaosBreach =
    exit_status::kBotFailed;             // an invariant broke under the chaos player's touches
constexpr uint64_t kWarmUpLevels = 10;   // left out of the memory figures
constexpr uint64_t kMemoryWindow = 100;  // levels whose peak is compared, first and last
constexpr double kMemorySlack = 0.05;    // the last window's peak may exceed the first's by this

// Plays on `engine`, whose main scene has started; returns the exit status.
int PlayLevels(engine::Engine& engine, const AutoplayOptions& options);

}  // namespace autoplay
