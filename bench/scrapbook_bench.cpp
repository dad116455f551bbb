// The scrapbook phase and a whole level: one frame of the scrapbook while a finger drags a
// sticker (with the heap allocations of that frame), and the first level played headless by
// its touch script (tests/touches/level1.txt) from the first frame to the next button, as many
// times real time as the machine manages.

#include <benchmark/benchmark.h>

#include <chrono>
#include <variant>

#include "bench/AllocationCounter.h"
#include "engine/assets/TextureCache.h"
#include "engine/input/TouchService.h"
#include "engine/main/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelManager.h"
#include "game/scene/MainSceneStart.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "platform/headless/TouchScriptPlayer.h"

#ifndef SCRAPBOOK_SOURCE_DIR
#error "SCRAPBOOK_SOURCE_DIR names the source tree, where tests/touches/level1.txt is"
#endif

namespace {

using namespace engine;
using namespace game;

constexpr uint64_t kLevelFrames = 1200;   // the script presses next at 1100
constexpr uint64_t kBookOpenFrame = 690;  // the tray is out and the book open

GameContent BundledContent() {
  TextureCache textures;
  return MakeGameContent(LevelLoader(BundledAssetsFolder(), textures).LoadCatalog());
}

platform::TouchScript LevelScript() {
  auto loaded = platform::LoadTouchScript(SCRAPBOOK_SOURCE_DIR "/tests/touches/level1.txt");
  if (auto* error = std::get_if<platform::TouchScriptError>(&loaded)) {
    std::fprintf(stderr, "%s\n", error->message.c_str());
    std::exit(1);
  }
  return std::get<platform::TouchScript>(std::move(loaded));
}

// A fresh engine with the main scene started, the tutorials done, and the script's touches
// played up to `frames`.
struct Session {
  Session(const GameContent& content, platform::TouchScript script, uint64_t frames)
      : player(std::move(script)) {
    engine.log().SetSink([](LogLevel, std::string_view) {});
    StartMainScene(engine, content, {.tutorialsDone = true});
    Play(frames);
  }
  void Play(uint64_t frames) {
    for (uint64_t i = 0; i < frames; ++i) {
      player.Feed(engine.touches(), engine.clock().frameCount + 1);
      engine.Step(Engine::kFixedStep);
    }
  }
  Engine engine;
  platform::TouchScriptPlayer player;
};

// A finger holding the first tray sticker, sliding back and forth over the open book: every
// frame is a touch-down that moves the sticker, through the whole scene's frame.
void BM_ScrapbookFrameWhileDraggingASticker(benchmark::State& state) {
  GameContent content = BundledContent();
  Session played(content, LevelScript(), kBookOpenFrame);
  Engine& engine = played.engine;
  ScrapbookManager& book = *GameManager::instance->scrapManager;
  if (book.currentPage != 0 || book.stickerParent->childCount() == 0) {
    state.SkipWithError("the book is not open with stickers in the tray");
    return;
  }
  Transform& sticker = *book.stickerParent->GetChild(0);
  Vector3 at = Camera::main()->WorldToScreenPoint(sticker.position());
  TouchService& touches = engine.touches();
  touches.PushPointer(PointerPhase::Down, 0, {at.x, at.y});
  engine.Step(Engine::kFixedStep);
  float y = at.y;
  for (int i = 0; i < 20; ++i) {  // warm the frame's buffers
    touches.PushPointer(PointerPhase::Move, 0, {at.x, y += 20});
    engine.Step(Engine::kFixedStep);
  }
  long long before = bench::AllocationCount();
  int frame = 0;
  for (auto _ : state) {
    touches.PushPointer(PointerPhase::Move, 0,
                        {at.x + 150 * static_cast<float>(frame++ % 2), 1200});
    engine.Step(Engine::kFixedStep);
  }
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_ScrapbookFrameWhileDraggingASticker)->Unit(benchmark::kMicrosecond);

// The first level from start-up to the next button's fade: the magazine (three cut-outs, two
// page turns, the fade), the scrapbook (the book opening, three stickers pasted, a page turn)
// and the score window with its coins. "x real time" is game seconds played per second.
void BM_WholeLevelHeadless(benchmark::State& state) {
  GameContent content = BundledContent();
  platform::TouchScript script = LevelScript();
  double played = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>(content, script, 0);
    state.ResumeTiming();
    session->Play(kLevelFrames);
    state.PauseTiming();
    if (LevelManager::currentLevel != 1) state.SkipWithError("the script did not finish level 1");
    session.reset();
    state.ResumeTiming();
    played += static_cast<double>(kLevelFrames) * Engine::kFixedStep;
  }
  state.counters["x real time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
