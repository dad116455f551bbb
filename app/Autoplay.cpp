#include "app/Autoplay.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/main/Engine.h"
#include "game/core/GameStateReport.h"
#include "game/core/StateKeys.h"

namespace autoplay {

namespace {

namespace keys = game::state_keys;
using nlohmann::json;

constexpr uint64_t kStuckFrames = 30 * 60;  // 30 s of game time without progress
constexpr uint64_t kMemoryEvery = 60;       // frames between two looks at the memory held
constexpr std::string_view kGameLines[] = {"Getting value: ", "cur page: "};  // the game's own

// The memory the process holds now, in bytes (resident set).
uint64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// What changes whenever the game moves on: a level, a page, a cut-out, a paste, a window, a
// tutorial step. The same signature for 30 s means the bot is stuck.
std::string Progress(const json& state) {
  json scrapbook = state.value(keys::kScrapbook, json::object());
  if (!scrapbook.is_object()) scrapbook = json::object();
  const json shown = state.value(keys::kWindows, json::object());
  json windows = json::object();
  for (const auto& [name, window] : shown.items())
    if (window.is_object()) windows[name] = window.value(keys::kIsShown, false);
  return json{
      state.value(keys::kCurrentLevel, json()),      state.value(keys::kCurrentPage, json()),
      state.value(keys::kSelectedStickers, json()),  scrapbook.value(keys::kCurrentPage, json()),
      scrapbook.value(keys::kStickersStuck, json()), windows,
      state.value(keys::kTutorial, json())}
      .dump();
}

struct LevelRun {
  int level = -1;
  uint64_t startFrame = 0;
  double startTime = 0;
  size_t cutOuts = 0;
  int pastes = 0;
  uint64_t peakBytes = 0;
};

// Stickers stuck on the book's pages; they stay there from level to level until the game
// starts over.
int PastedStickers(const json& state) {
  const json book = state.value(keys::kScrapbook, json());
  if (!book.is_object()) return 0;
  const json stickers = book.value(keys::kStickers, json::array());
  return static_cast<int>(std::count_if(stickers.begin(), stickers.end(), [](const json& s) {
    return s.is_object() && s.value(keys::kPasted, false);
  }));
}

// A level is finished when its score window, once shown, goes away: next was pressed, and
// the game moves on, to the next level or, after the last, to the first again (with one level
// in the catalogue, the level number never changes). `shown` keeps what the window was.
bool LevelFinished(const json& state, bool& shown) {
  const json windows = state.value(keys::kWindows, json::object());
  const json score = windows.is_object() ? windows.value(keys::kScore, json::object()) : json();
  const bool now = score.is_object() && score.value(keys::kIsShown, false);
  const bool finished = shown && !now;
  shown = now;
  return finished;
}

}  // namespace

int PlayLevels(engine::Engine& engine, const AutoplayOptions& options) {
  uint64_t errorLines = 0, gameLines = 0;
  engine.log().SetSink([&](engine::LogLevel level, std::string_view line) {
    engine.log().Keep(level, line);
    if (level == engine::LogLevel::Info) return;
    for (std::string_view own : kGameLines)
      if (line.substr(0, own.size()) == own) {
        ++gameLines;
        return;
      }
    ++errorLines;
    // The engine's errors are the bot's failures: shown, even where the log keeps them quiet.
    if (!engine.log().Shows(level))
      std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
  });

  AutoPlayer bot;
  LevelRun run;
  std::vector<uint64_t> peaks;  // per completed level
  uint64_t target = options.levels;
  uint64_t lastProgressFrame = 0;
  std::string progress;
  size_t cut = 0;
  int pasted = 0;
  bool scoreShown = false;
  json state;
  // The headless clock, as HeadlessPlayer keeps it: frame N is N 60ths of a second on.
  const int64_t startMs = engine.clock().wallTimeMs.value_or(0);
  for (uint64_t frame = 1;; ++frame) {
    engine.clock().wallTimeMs = startMs + static_cast<int64_t>(frame * 1000 / 60);
    bool looked = false;
    bot.Frame(engine.touches(), [&] {
      state = json::parse(game::GameStateJson());
      looked = true;
      return state;
    });
    if (!looked) state = json::parse(game::GameStateJson());
    engine.Step(engine::Engine::kFixedStep);
    if (frame % kMemoryEvery == 0) run.peakBytes = std::max(run.peakBytes, ResidentBytes());

    const int level = state.value(keys::kCurrentLevel, -1);
    if (target == 0) target = state.value(keys::kLevelCount, 0u);
    if (run.level < 0) run = {level, frame, engine.clock().time, 0, 0, 0};
    // The game takes the next level a little after next is pressed (after the fade, or at
    // once when it starts over): a run plays the level that is current at its first cut-out.
    if (run.cutOuts == 0) run.level = level;
    if (LevelFinished(state, scoreShown)) {
      peaks.push_back(std::max(run.peakBytes, ResidentBytes()));
      std::printf("level %d: %llu frames, %.2f s, %zu cut-outs, %d pastes\n", run.level + 1,
                  static_cast<unsigned long long>(frame - run.startFrame),
                  engine.clock().time - run.startTime, run.cutOuts, run.pastes);
      std::fflush(stdout);
      if (peaks.size() >= target) break;
      run = {level, frame, engine.clock().time, 0, 0, 0};
    }
    // Counted as they grow: both lists are emptied only a frame or so into the next level.
    const size_t cutNow = state.value(keys::kSelectedStickers, json::array()).size();
    run.cutOuts += cutNow > cut ? cutNow - cut : 0;
    cut = cutNow;
    const int pastedNow = PastedStickers(state);
    run.pastes += std::max(0, pastedNow - pasted);
    pasted = pastedNow;

    if (std::string now = Progress(state); now != progress) {
      progress = std::move(now);
      lastProgressFrame = frame;
    } else if (frame - lastProgressFrame >= kStuckFrames) {
      std::fprintf(stderr, "autoplay: could not finish level %d (%s): stuck at frame %llu, %s\n",
                   level + 1, state.value(keys::kLevelFile, std::string()).c_str(),
                   static_cast<unsigned long long>(frame), bot.doing().c_str());
      std::fprintf(stderr, "%s", game::GameStateJson().c_str());
      return kStuck;
    }
  }

  std::printf(
      "autoplay: %zu levels completed in %llu frames (%.1f s of game time); %llu error "
      "lines, %llu of the game's own diagnostic lines\n",
      peaks.size(), static_cast<unsigned long long>(engine.clock().frameCount), engine.clock().time,
      static_cast<unsigned long long>(errorLines), static_cast<unsigned long long>(gameLines));
  int status = errorLines > 0 ? kErrorLines : kCompleted;
  if (peaks.size() >= kWarmUpLevels + 2 * kMemoryWindow) {
    auto first = peaks.begin() + kWarmUpLevels;
    const uint64_t early = *std::max_element(first, first + kMemoryWindow);
    const uint64_t late = *std::max_element(peaks.end() - kMemoryWindow, peaks.end());
    const double growth = static_cast<double>(late) / static_cast<double>(early) - 1;
    std::printf(
        "autoplay: peak memory %.1f MB over levels %llu-%llu, %.1f MB over the last %llu "
        "(%+.1f %%)\n",
        early / 1e6, static_cast<unsigned long long>(kWarmUpLevels + 1),
        static_cast<unsigned long long>(kWarmUpLevels + kMemoryWindow), late / 1e6,
        static_cast<unsigned long long>(kMemoryWindow), growth * 100);
    if (growth > kMemorySlack) status = kMemoryGrows;
  }
  return status;
}

}  // namespace autoplay
