#include "app/Autoplay.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/ChaosRun.h"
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
  // The second number is the resident size in pages: 2,560 pages of 4,096 bytes make 10,485,760.
  // If the file cannot be read, the result is 0.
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

// The engine's error lines, counted while the bot plays, the game's own diagnostic lines
// apart. The log keeps every line as ever; an engine error is the bot's failure, so it is
// shown too, even where the log keeps the terminal quiet.
class ErrorLines {
 public:
  explicit ErrorLines(engine::Log& log) : log_(log) {
    log.SetSink([this, &log](engine::LogLevel level, std::string_view line) {
      log.Keep(level, line);
      if (level == engine::LogLevel::Info) return;
      for (std::string_view own : kGameLines)
        if (line.substr(0, own.size()) == own) {
          ++gameLines_;
          return;
        }
      ++errors_;
      if (!log.Shows(level))
        std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
    });
  }

  // What the engine logs after the bot has played (its last save) goes to the log's own
  // destination.
  ~ErrorLines() { log_.SetSink(nullptr); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;

  uint64_t errors() const { return errors_; }
  uint64_t gameLines() const { return gameLines_; }

 private:
  engine::Log& log_;
  uint64_t errors_ = 0, gameLines_ = 0;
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

// The levels as the bot plays them: one line each as it finishes (its number, frames, game
// seconds, cut-outs and pastes), and the peak memory of each.
class LevelRuns {
 public:
  // After each frame; true when a level finished in it.
  bool Frame(const json& state, uint64_t frame, const engine::FrameClock& clock) {
    if (frame % kMemoryEvery == 0) run_.peakBytes = std::max(run_.peakBytes, ResidentBytes());
    const int level = state.value(keys::kCurrentLevel, -1);
    if (run_.level < 0) run_ = {level, frame, clock.time, 0, 0, 0};
    // The game takes the next level a little after next is pressed (after the fade, or at
    // once when it starts over): a run plays the level that is current at its first cut-out.
    if (run_.cutOuts == 0) run_.level = level;
    const bool finished = LevelFinished(state, scoreShown_);
    if (finished) {
      peaks_.push_back(std::max(run_.peakBytes, ResidentBytes()));
      std::printf("level %d: %llu frames, %.2f s, %zu cut-outs, %d pastes\n", run_.level + 1,
                  static_cast<unsigned long long>(frame - run_.startFrame),
                  clock.time - run_.startTime, run_.cutOuts, run_.pastes);
      std::fflush(stdout);
      run_ = {level, frame, clock.time, 0, 0, 0};
    }
    // Counted as they grow: both lists are emptied only a frame or so into the next level.
    const size_t cutNow = state.value(keys::kSelectedStickers, json::array()).size();
    run_.cutOuts += cutNow > cut_ ? cutNow - cut_ : 0;
    cut_ = cutNow;
    const int pastedNow = PastedStickers(state);
    run_.pastes += std::max(0, pastedNow - pasted_);
    pasted_ = pastedNow;
    return finished;
  }

  size_t completed() const { return peaks_.size(); }
  const std::vector<uint64_t>& peaks() const { return peaks_; }

 private:
  struct Run {
    int level = -1;
    uint64_t startFrame = 0;
    double startTime = 0;
    size_t cutOuts = 0;
    int pastes = 0;
    uint64_t peakBytes = 0;
  };

  Run run_;
  std::vector<uint64_t> peaks_;  // per completed level
  size_t cut_ = 0;
  int pasted_ = 0;
  bool scoreShown_ = false;
};

// Whether the game still moves on: the same progress signature for 30 s of game time is stuck.
class ProgressWatch {
 public:
  // After each frame; false once the bot is stuck.
  bool Moving(const json& state, uint64_t frame) {
    if (std::string now = Progress(state); now != progress_) {
      progress_ = std::move(now);
      lastProgressFrame_ = frame;
    }
    return frame - lastProgressFrame_ < kStuckFrames;
  }

 private:
  std::string progress_;
  uint64_t lastProgressFrame_ = 0;
};

// Where the bot is stuck, and the whole state.
void SayStuck(const json& state, uint64_t frame, const AutoPlayer& bot) {
  std::fprintf(stderr, "autoplay: could not finish level %d (%s): stuck at frame %llu, %s\n",
               state.value(keys::kCurrentLevel, -1) + 1,
               state.value(keys::kLevelFile, std::string()).c_str(),
               static_cast<unsigned long long>(frame), bot.doing().c_str());
  std::fprintf(stderr, "%s", game::GameStateJson().c_str());
}

// The closing line, and over a long run the memory's: an error line or memory that grew is a
// failure.
int Summary(const engine::FrameClock& clock, const ErrorLines& lines, const LevelRuns& runs) {
  std::printf(
      "autoplay: %zu levels completed in %llu frames (%.1f s of game time); %llu error "
      "lines, %llu of the game's own diagnostic lines\n",
      runs.completed(), static_cast<unsigned long long>(clock.frameCount), clock.time,
      static_cast<unsigned long long>(lines.errors()),
      static_cast<unsigned long long>(lines.gameLines()));
  int status = lines.errors() > 0 ? kErrorLines : kCompleted;
  const std::vector<uint64_t>& peaks = runs.peaks();
  if (peaks.size() >= kWarmUpLevels + 2 * kMemoryWindow) {
    auto first = peaks.begin() + kWarmUpLevels;
    const uint64_t early = *std::max_element(first, first + kMemoryWindow);
    const uint64_t late = *std::max_element(peaks.end() - kMemoryWindow, peaks.end());
    const double growth = static_cast<double>(late) / static_cast<double>(early) - 1;
    std::printf(
        "autoplay: peak memory %.1f MB over levels %llu-%llu, %.1f MB over the last %llu "
        "(%+.1f %%)\n",
        static_cast<double>(early) / 1e6, static_cast<unsigned long long>(kWarmUpLevels + 1),
        static_cast<unsigned long long>(kWarmUpLevels + kMemoryWindow),
        static_cast<double>(late) / 1e6, static_cast<unsigned long long>(kMemoryWindow),
        growth * 100);
    if (growth > kMemorySlack) status = kMemoryGrows;
  }
  return status;
}

}  // namespace

int PlayLevels(engine::Engine& engine, const AutoplayOptions& options) {
  ErrorLines lines(engine.log());
  AutoPlayer bot;
  std::optional<ChaosRun> chaos;
  if (options.chaosSeed) chaos.emplace(engine, *options.chaosSeed, options.firstRun, bot);
  LevelRuns runs;
  ProgressWatch progress;
  uint64_t target = options.levels;
  json state;
  // The headless clock, as HeadlessPlayer keeps it: frame N is N 60ths of a second on.
  const int64_t startMs = engine.clock().wallTimeMs.value_or(0);
  for (uint64_t frame = 1;; ++frame) {
    engine.clock().wallTimeMs = startMs + static_cast<int64_t>(frame * 1000 / 60);
    bool looked = false;
    auto look = [&] {
      if (!looked) state = json::parse(game::GameStateJson());
      looked = true;
      return state;
    };
    if (chaos)
      chaos->Frame(look);
    else
      bot.Frame(engine.touches(), look);
    if (!looked) state = json::parse(game::GameStateJson());
    engine.Step(engine::Engine::kFixedStep);
    if (chaos && !chaos->Holds(frame)) return kChaosBreach;
    if (target == 0) target = state.value(keys::kLevelCount, 0u);
    if (runs.Frame(state, frame, engine.clock())) {
      if (chaos) chaos->LevelFinished(frame);
      if (runs.completed() >= target) break;
    }
    if (!progress.Moving(state, frame)) {
      if (chaos) {
        chaos->Stuck(frame, bot.doing());
        return kChaosBreach;
      }
      SayStuck(state, frame, bot);
      return kStuck;
    }
  }
  if (chaos && options.figures) chaos->AddTo(*options.figures, engine.clock().frameCount);
  return Summary(engine.clock(), lines, runs);
}

}  // namespace autoplay
