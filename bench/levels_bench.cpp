// Loading the bundled level catalogue from cold: reading index and level files and decoding
// every page, mask and picture PNG once through a fresh texture cache, and the level sequence
// check the loader runs on it (goal <= 50 ms). Also the check and one page decode on their own.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "engine/assets/PngDecoder.h"
#include "engine/assets/TextureCache.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelLoader.h"
#include "game/core/LevelSequenceCheck.h"

namespace {

void BM_LoadBundledCatalogue(benchmark::State& state) {
  const std::filesystem::path assets = game::BundledAssetsFolder();
  size_t textures = 0;
  for (auto _ : state) {
    engine::TextureCache cache;
    game::LevelCatalog catalog = game::LevelLoader(assets, cache).LoadCatalog();
    if (!catalog.ok()) state.SkipWithError("the bundled catalogue has problems");
    benchmark::DoNotOptimize(catalog.levels.data());
    textures = cache.size();
  }
  state.counters["textures"] = static_cast<double>(textures);
}
BENCHMARK(BM_LoadBundledCatalogue)->Unit(benchmark::kMillisecond);

// The sequence check alone; loading the catalogue runs it too.
void BM_CheckBundledSequence(benchmark::State& state) {
  engine::TextureCache cache;
  const game::LevelCatalog catalog =
      game::LevelLoader(game::BundledAssetsFolder(), cache).LoadCatalog();
  for (auto _ : state) {
    game::LevelProblems problems = game::CheckLevelSequence(catalog.levels);
    benchmark::DoNotOptimize(problems.data());
  }
}
BENCHMARK(BM_CheckBundledSequence)->Unit(benchmark::kMicrosecond);

void BM_DecodeOnePage(benchmark::State& state) {
  std::ifstream stream(game::BundledAssetsFolder() / "pages/page1.png", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                   std::istreambuf_iterator<char>());
  for (auto _ : state) {
    engine::TextureLoad load = engine::PngDecoder::Decode(bytes, "page1.png");
    benchmark::DoNotOptimize(load.texture.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 512 * 752 * 4);
}
BENCHMARK(BM_DecodeOnePage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
