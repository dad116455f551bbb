// Playing the game from the command line: loads the bundled (or given) levels, builds the
// main scene on a fresh engine, and runs it headless for a number of frames, fed by a touch
// script, writing the game state at the end. Bad levels or a bad script stop it before the
// first frame, with their lines on stderr.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

struct PlayOptions {
  uint64_t frames = 0;
  uint64_t seed = 1;
  bool skipTutorial = false;
  std::string assetsFolder;  // empty: the bundled assets
  std::string touchScript;   // empty: no touches
  std::string stateOut;      // empty: no state file
};

namespace game_session {

constexpr int kOk = 0;
constexpr int kBadLevels = 1;
constexpr int kBadInput = 2;

// `prepare` runs on the new engine before the scene is built (the save store is set up there).
int PlayHeadless(const PlayOptions& options, const std::function<void(engine::Engine&)>& prepare);

}  // namespace game_session
