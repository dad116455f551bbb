// The audio callback: one 10 ms buffer of float stereo mixed from 8 of the game's sounds
// playing at once (each started again as it ends, from the same thread, through the request
// ring), at the desktop's 44100 Hz and at 48000 Hz (a phone browser's rate: every clip is
// resampled), with the heap allocations of the callback.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioMixer.h"
#include "game/core/GameSounds.h"
#include "game/core/LevelAssetsFolder.h"

namespace {

constexpr int kPlaying = 8;

void MixEightSounds(benchmark::State& state, int sampleRate) {
  const game::SoundsLoad sounds = game::LoadGameSounds(game::BundledAssetsFolder());
  if (!sounds.problems.empty()) {
    state.SkipWithError(sounds.problems.front().c_str());
    return;
  }
  std::vector<const engine::AudioClip*> clips;
  for (const game::SoundFile& file : game::kSoundFiles)
    clips.push_back((sounds.sounds.*file.clip).get());
  engine::AudioMixer mixer(sampleRate, 2);
  const int frames = sampleRate / 100;  // 10 ms
  std::vector<float> buffer(static_cast<size_t>(frames) * 2);
  size_t next = 0;
  auto topUp = [&] {
    for (int i = mixer.playing(); i < kPlaying; ++i)
      mixer.Play(*clips[next++ % clips.size()], 0.5f);
  };
  topUp();
  mixer.Mix(buffer.data(), frames);
  long long before = bench::AllocationCount();
  long long voices = 0;
  for (auto _ : state) {
    topUp();
    mixer.Mix(buffer.data(), frames);
    voices += mixer.playing();
    benchmark::DoNotOptimize(buffer.data());
  }
  bench::ReportAllocations(state, before, "allocs/buffer");
  state.counters["voices"] = static_cast<double>(voices) / static_cast<double>(state.iterations());
}

void BM_MixEightSounds44100(benchmark::State& state) {
  MixEightSounds(state, 44100);
}
BENCHMARK(BM_MixEightSounds44100)->Unit(benchmark::kMicrosecond);

void BM_MixEightSounds48000(benchmark::State& state) {
  MixEightSounds(state, 48000);
}
BENCHMARK(BM_MixEightSounds48000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
