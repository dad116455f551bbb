// The magazine phase: building the magazine (LoadLevel) for the bundled first level and for a
// generated magazine of 100 pages x 20 pictures, and one frame of play while a finger drags a
// page and while a cut-out flies into its icon, with the heap allocations of that frame.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/assets/TextureCache.h"
#include "engine/input/TouchService.h"
#include "engine/main/Engine.h"
#include "engine/render/Camera.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/CutOutFlight.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scene/MainSceneStart.h"

namespace {

using namespace engine;
using namespace game;

GameContent BundledContent() {
  TextureCache textures;
  return MakeGameContent(LevelLoader(BundledAssetsFolder(), textures).LoadCatalog());
}

GameContent GeneratedContent(int pages, int pictures) {
  auto texture = std::make_shared<Texture2D>(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
  auto level = std::make_shared<Level>();
  for (int p = 0; p < pages; ++p) {
    Page page{texture, texture, {}};
    for (int s = 0; s < pictures; ++s)
      page.stickers.push_back({s % kStickerRefCount,
                               texture,
                               {0.04f * static_cast<float>(s % 5) - 0.1f, 0, -0.01f},
                               {}});
    level->pages.push_back(std::move(page));
  }
  level->stickersOnLevel = {0, 1, 2, 3, 4};
  GameContent content;
  content.levels = {level};
  content.art = PaintSceneArt();
  return content;
}

// A fresh engine with the main scene built and woken, its Starts not yet run.
struct Session {
  explicit Session(const GameContent& content) {
    StartMainScene(engine, content, {.tutorialsDone = true});
    engine.log().SetSink([](LogLevel, std::string_view) {});
  }
  Engine engine;
};

void LoadLevel(benchmark::State& state, const GameContent& content) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Session session(content);
      state.ResumeTiming();
      LevelManager::instance->LoadLevel();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

void BM_LoadLevelBundled(benchmark::State& state) {
  GameContent content = BundledContent();
  LoadLevel(state, content);
}
BENCHMARK(BM_LoadLevelBundled)->Unit(benchmark::kMillisecond);

void BM_LoadLevel100PagesOf20(benchmark::State& state) {
  GameContent content = GeneratedContent(100, 20);
  LoadLevel(state, content);
}
BENCHMARK(BM_LoadLevel100PagesOf20)->Unit(benchmark::kMillisecond);

// A finger held on the page, sliding back and forth: every frame is a touch-down that moves
// the page and disarms its pictures again.
void BM_FrameWhileDraggingAPage(benchmark::State& state) {
  GameContent content = BundledContent();
  Session session(content);
  Engine& engine = session.engine;
  for (int i = 0; i < 60; ++i) engine.Step(Engine::kFixedStep);
  TouchService& touches = engine.touches();
  touches.PushPointer(PointerPhase::Down, 0, {900, 700});
  engine.Step(Engine::kFixedStep);
  float x = 900;
  for (int i = 0; i < 10; ++i) {  // warm the frame's buffers
    touches.PushPointer(PointerPhase::Move, 0, {x -= 20, 700});
    engine.Step(Engine::kFixedStep);
  }
  long long before = bench::AllocationCount();
  int frame = 0;
  for (auto _ : state) {
    x = 700 + 200 * static_cast<float>(frame++ % 2);
    touches.PushPointer(PointerPhase::Move, 0, {x, 700});
    engine.Step(Engine::kFixedStep);
  }
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_FrameWhileDraggingAPage)->Unit(benchmark::kMicrosecond);

// A cut-out on its way into its icon: one frame of play while it flies (the flight made to
// last the whole run), with the heap allocations of that frame.
void BM_FrameWhileACutOutFlies(benchmark::State& state) {
  GameContent content = BundledContent();
  Session session(content);
  Engine& engine = session.engine;
  engine.Step(Engine::kFixedStep);
  GameplayWindow& hud = *UIManager::instance->gameplayWindow;
  for (const Ref<CutOutFlight>& flight : hud.flights) flight->flightTime = 1e6f;
  Transform& page = *LevelManager::instance->pagesParent->GetChild(0);
  Transform* armed = nullptr;
  for (int i = 0; i < page.childCount() && !armed; ++i)
    if (page.GetChild(i)->GetComponent<StickerBehaviour>()->armed()) armed = page.GetChild(i);
  Vector3 screen = Camera::main()->WorldToScreenPoint(armed->position());
  TouchService& touches = engine.touches();
  touches.PushPointer(PointerPhase::Down, 0, {screen.x, screen.y});
  engine.Step(Engine::kFixedStep);
  touches.PushPointer(PointerPhase::Up, 0, {screen.x, screen.y});
  // The peel (0.6 s), the card's departure, and a few frames of flight to warm the buffers.
  for (int i = 0; i < 50; ++i) engine.Step(Engine::kFixedStep);
  long long before = bench::AllocationCount();
  for (auto _ : state) engine.Step(Engine::kFixedStep);
  bench::ReportAllocations(state, before);
  state.counters["flying"] = hud.flights[0]->flying() ? 1 : 0;
}
BENCHMARK(BM_FrameWhileACutOutFlies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
