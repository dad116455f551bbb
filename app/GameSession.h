// Playing the game from the command line: loads the bundled (or given) levels, builds the
// main scene (or the colour-pick page) on a fresh engine, and runs it headless for a number
// of frames or in the desktop window, fed by a touch script, writing the game state at the
// end. The window can write its session down as a replay (--record), which headless play goes
// through again (--replay). Bad levels, a bad script or a bad replay stop it before the first
// frame, with their lines on stderr.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/ExitStatus.h"

namespace engine {
class Engine;
}

// The scenes --scene names.
inline constexpr const char* kMainScene = "main";
inline constexpr const char* kColourPickScene = "colour-pick";

struct PlayOptions {
  std::string scene = kMainScene;  // kMainScene or kColourPickScene
  uint64_t frames = 0;             // a replay: 0 plays all of its frames
  std::optional<uint64_t> seed;    // unset: 1 headless; in the window, from the clock
  bool skipTutorial = false;
  uint64_t level = 1;  // an author's start: the level played first, from 1 (past 1, no tutorial)
  std::string assetsFolder;   // empty: the bundled assets
  std::string touchScript;    // empty: no touches
  std::string stateOut;       // empty: no state file
  std::string screenshot;     // window only: a PNG of the last of `frames`
  bool stats = false;         // window only: print the start-up and per-frame figures
  bool redrawAll = false;     // window only: every frame drawn whole, changed or not
  bool paced = false;         // window only: a script's fixed step held to 60 fps too
  bool mute = false;          // window only: open no audio device
  std::optional<int> volume;  // percent; stored in the saves before the scene starts
  std::string record;         // window only: the session is written to it as a replay
  bool watch = false;         // window only: edits of the assets folder reload the scene
  std::string replay;         // headless only: the replay played instead of a script
  std::string content;        // a replay's: the fingerprint its level files and textures had
  // The start-up figure counts from here: the options are made first thing in main.
  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

namespace game_session {

constexpr int kOk = exit_status::kOk;
constexpr int kBadLevels = exit_status::kBadLevels;
constexpr int kBadInput = exit_status::kBadInput;  // a bad script or replay; an output that failed
constexpr int kNoWindow = exit_status::kNoWindow;  // no window, GL context or renderer
constexpr int kUnsaved = exit_status::kSaves;      // the run's progress could not all be saved

// Runs on the new engine once the levels, the script or the replay are read and found good,
// before the scene is built: the save store is set up there and the outputs are opened, so
// bad input leaves them alone. An exit status; anything but kOk stops the session.
using Prepare = std::function<int(engine::Engine&)>;

// A replay starts from the saves it holds, in memory: whatever `prepare` set up is not read.
int PlayHeadless(const PlayOptions& options, const Prepare& prepare);
// The same game in the desktop window, until the player quits or `frames` have run. A touch
// script's points are scaled from the 1080 x 1920 screen to the window's at the first frame.
int PlayWindowed(const PlayOptions& options, const Prepare& prepare);

// The bot plays the main scene headless (see Autoplay.h).
int PlayAutoplay(const PlayOptions& options, const AutoplayOptions& autoplay,
                 const Prepare& prepare);

}  // namespace game_session
