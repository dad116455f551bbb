// One seed of `scrapbook autoplay --chaos`: the chaos player (ChaosPlayer) beside the bot, and
// the game's invariants (game::PlayInvariants) checked after every step. On a breach, or when a
// level is not finished within ChaosPlayer::kFinishBound frames of its chaos stopping, it prints
// the seed, the frame and the invariant, writes the session's touches as a touch script
// (chaos-SEED.txt in the working folder) and says how to play it again. Used by Autoplay.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "app/AutoPlayer.h"
#include "app/ChaosPlayer.h"
#include "game/core/PlayInvariants.h"

namespace engine {
class Engine;
}

// What the seeds of a run did, added up.
struct ChaosFigures {
  uint64_t seeds = 0, levels = 0, frames = 0, touches = 0, moves = 0, checks = 0;
};

class ChaosRun {
 public:
  // `firstRun`: the session started from an empty store, else with both tutorials done.
  ChaosRun(engine::Engine& engine, uint64_t seed, bool firstRun, AutoPlayer& bot);

  // Before the step: the frame's touches.
  void Frame(const std::function<const nlohmann::json&()>& look);
  // After the step of `frame`: false, having reported it, on a breach or a dead end.
  bool Holds(uint64_t frame);
  void LevelFinished(uint64_t frame);
  // The game showed no progress for a while: reported as a breach.
  void Stuck(uint64_t frame, const std::string& doing);
  // Adds this seed's figures.
  void AddTo(ChaosFigures& figures, uint64_t frames) const;

 private:
  void Report(uint64_t frame, const std::string& invariant, const std::string& detail);

  engine::Engine& engine_;
  uint64_t seed_;
  bool firstRun_;
  ChaosPlayer chaos_;
  game::PlayInvariants invariants_;
  uint64_t levels_ = 0;
};
