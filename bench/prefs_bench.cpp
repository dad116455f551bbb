// The preference store's costs: reading a pref (from memory, goal <= 100 ns), and a frame that
// writes 10 prefs and records 5 events, committed to an SQLite file on this machine's disk
// (goal <= 1 ms median). The same frame with a backend that keeps nothing shows what the
// writes and events themselves cost the frame.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/sqlite/SqliteStoreBackend.h"

namespace {

using namespace engine;

// A scratch data folder on the temp file system, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class DiscardingBackend : public StoreBackend {
 public:
  bool Commit(const StoreCommit&, std::string&) override { return true; }
};

void BM_PrefsGetInt(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("key " + std::to_string(i), i);
  PlayerPrefs::SetInt("RegularCurrency", 250);
  engine.Step(Engine::kFixedStep);
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("RegularCurrency"));
}
BENCHMARK(BM_PrefsGetInt);

// The game's frame: 10 prefs written, 5 events recorded, then the frame's end commits them.
void WriteFrame(int frame) {
  static const char* const kKeys[] = {"RegularCurrency",
                                      "PremiumCurrency",
                                      "LevelCurrency",
                                      "CurrentLevel",
                                      "GameTutorial_1",
                                      "GameTutorial_2",
                                      "a",
                                      "b",
                                      "c",
                                      "d"};
  for (const char* key : kKeys) PlayerPrefs::SetInt(key, frame);
  Services& services = Engine::Current().services();
  services.analytics.NewDesignEvent("ChangePage");
  services.analytics.NewDesignEvent("StickerPeel");
  services.analytics.NewProgressionEvent(ProgressionStatus::Start, "3");
  services.publisher.OnLevelStarted(2, 1);
  services.publisher.OnLevelCompleted(2, 1);
  Engine::Current().Step(Engine::kFixedStep);
}

// Google Benchmark reports the mean; the goal is on the median, so each frame is timed too.
void RunFrames(benchmark::State& state) {
  std::vector<double> micros;
  micros.reserve(1 << 16);
  int frame = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    WriteFrame(++frame);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_FrameOf10PrefsAnd5EventsOnDisk(benchmark::State& state) {
  ScratchDir dir;
  Engine engine;
  SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
  if (!opened.backend) {
    state.SkipWithError(opened.error.c_str());
    return;
  }
  engine.store().Open(std::move(opened.backend), std::move(opened.stored));
  RunFrames(state);
}
BENCHMARK(BM_FrameOf10PrefsAnd5EventsOnDisk)->Unit(benchmark::kMicrosecond);

void BM_FrameOf10PrefsAnd5EventsKeptNowhere(benchmark::State& state) {
  Engine engine;
  engine.store().Open(std::make_unique<DiscardingBackend>(), {});
  RunFrames(state);
}
BENCHMARK(BM_FrameOf10PrefsAnd5EventsKeptNowhere)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
