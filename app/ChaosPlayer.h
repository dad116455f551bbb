// The chaos player, `scrapbook autoplay --chaos SEED`: the bot (AutoPlayer) plays each level as
// it does, and between its moves the chaos player does what careless people do, drawn from the
// seed — taps anywhere (pictures the level does not ask for, the HUD, the tray, the desk, the
// book's spine, next again and again), swipes of any length, direction and speed, several in a
// row, drags that wander to the screen's edge, a finger held still for seconds, a second finger
// down while the first plays. It does so for a stretch of each level, drawn from the seed too;
// then the bot must finish the level alone. Every touch of the session is kept, so a breach of
// an invariant (game::PlayInvariants) is written as the touch script that plays the session again.
// Points are pixels of the 1080 x 1920 screen headless play runs on. Used by Autoplay.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/input/TouchService.h"
#include "engine/math/Vector.h"

namespace engine {
class Engine;
}

class ChaosPlayer {
 public:
  static constexpr uint64_t kFinishBound = 75 * 60;  // frames the bot has after the chaos stops

  ChaosPlayer(uint64_t seed, AutoPlayer& bot);

  // Pushes this frame's pointer events, the bot's or its own, and keeps them; `look` gives the
  // state report as of this frame. Called before each Engine::Step.
  void Frame(engine::Engine& engine, const std::function<const nlohmann::json&()>& look);
  // The level under way was finished in `frame`: the next one gets a stretch of chaos of its own.
  void LevelFinished(uint64_t frame);
  // Whether the chaos of the level under way is over; the frame it stopped in.
  bool calm(uint64_t frame) const { return frame >= calmFrom_; }
  uint64_t calmFrom() const { return calmFrom_; }

  // The touches of the session so far as a touch script, with `header` as its comment lines.
  bool WriteScript(const std::string& path, const std::string& header) const;
  uint64_t touches() const { return kept_.size(); }
  uint64_t moves() const { return moves_; }

 private:
  struct Pointer {
    int frame;  // frames after the move began
    engine::PointerPhase phase;
    int finger;
    engine::Vector2 at;
  };
  struct Kept {
    uint64_t frame;
    engine::PointerEvent event;
  };

  double Uniform() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }
  float Between(float low, float high) {
    return low + static_cast<float>(Uniform()) * (high - low);
  }
  int Frames(int low, int high) { return low + static_cast<int>(Uniform() * (high - low + 1)); }
  engine::Vector2 Anywhere();
  engine::Vector2 Near(engine::Vector2 at, float spread);

  // One careless move, from what the state report shows.
  void Plan(const nlohmann::json& state);
  engine::Vector2 Target(const nlohmann::json& state);
  void Tap(engine::Vector2 at, int start = 0);
  void Swipe(engine::Vector2 from, engine::Vector2 to, int frames, int start = 0);
  void Wander(engine::Vector2 from);
  void Hold(engine::Vector2 at);
  void SecondFinger(engine::Vector2 at);
  void NextAgainAndAgain(const nlohmann::json& state);

  AutoPlayer& bot_;
  std::mt19937_64 random_;
  std::deque<Pointer> plan_;    // the move under way, on finger 0
  std::deque<Pointer> second_;  // the second finger's, beside the bot's
  int frame_ = 0;               // of the move under way
  int secondFrame_ = 0;
  uint64_t calmFrom_ = 0;  // the frame the chaos of this level stops
  uint64_t moves_ = 0;
  std::vector<Kept> kept_;
};
