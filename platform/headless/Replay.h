// Replays: a session of the desktop window written down, so that headless play goes through it
// again exactly, to the same state and the same events. A replay is text, one item a line, '#'
// starting a comment:
//
//   scrapbook-replay 1                      the format and its version: the first line
//   seed 1766553812345                      the random source's seed
//   scene main                              the scene played (the command line's --scene)
//   assets /home/me/levels                  the assets folder; "-": the bundled assets
//   tutorials-done 0                        1: --skip-tutorial stored both tutorial flags
//   wall-time 1766553812345                 ms since 1970, for events before the first frame
//   outbox-after 41                         the sequence number of the last stored event
//   content 9f1c2e0a44b7d3e5                a fingerprint of the level files and textures
//   pref int CurrentLevel 3                 every saved value the session started with:
//   pref float SoundVolume 0.400000006        int, float (nan and inf too) or text, the key
//   pref text Name J%c3%a9r%c3%b4me            and a text percent-encoded ("%" alone: empty)
//   frame 1 0.0166666675 540 960 1766553812361    then each frame: its number (from 1), its
//   down 0 270.5 480                              time step in seconds, the screen in pixels
//   up 0 270.5 480                                and its wall time, followed by the pointer
//   frame 2 ...                                   events (down, move, up, finger, x, y) the
//                                                 window took before it
//
// Floats are written with nine significant digits, which give back the same float. The
// window's --record writes one (ReplayRecorder); --replay reads one and plays it
// (ReplayPlayer). A malformed line refuses the whole replay with "FILE:LINE: what is wrong";
// a UTF-8 byte-order mark before the first line is skipped, as in a touch script.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/TouchService.h"
#include "engine/prefs/Prefs.h"

namespace platform {

// What the session started from.
struct ReplayStart {
  uint64_t seed = 1;
  std::string scene;   // empty: the game's first scene
  std::string assets;  // empty: the bundled assets
  bool tutorialsDone = false;
  int64_t wallTimeMs = 0;
  int64_t outboxAfter = 0;
  engine::Prefs::Values prefs;
  std::string content;  // 16 hex digits; empty in a replay that has none
};

struct ReplayFrame {
  float step = 0;  // seconds
  int width = 0;   // the screen, in pixels
  int height = 0;
  int64_t wallTimeMs = 0;
  std::vector<engine::PointerEvent> pointers;  // pushed before the frame, in order
};

struct Replay {
  ReplayStart start;
  std::vector<ReplayFrame> frames;  // the first is frame 1
};

struct ReplayError {
  std::string message;  // "FILE:LINE: what is wrong", or "FILE: what is wrong"
};

// The lines up to the first frame, and one frame's lines (`number` counts from 1).
std::string ReplayStartText(const ReplayStart& start);
std::string ReplayFrameText(uint64_t number, const ReplayFrame& frame);
// The whole replay: its start, then its frames.
std::string ReplayText(const Replay& replay);

// `name` is the file name used in messages.
std::variant<Replay, ReplayError> ParseReplay(const std::string& text, const std::string& name);
// Refuses a file that is missing, not a regular file, unreadable or larger than 256 MiB.
std::variant<Replay, ReplayError> LoadReplay(const std::string& path);

}  // namespace platform
