// One frame of 200 animators: each plays a looping clip that moves, turns and fades its object
// and writes a renderer override, so every frame writes every pose. Reports the time of a
// frame and the heap allocations per frame, counted by the global operator new below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/animation/ControllerBuilders.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// GCC 12 takes free() inside a replaced operator delete for a mismatch; here it is the match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace engine;

constexpr int kAnimators = 200;

std::shared_ptr<AnimatorController> BusyController() {
  auto clip = std::make_shared<AnimationClip>("Busy", 1, true);
  clip->AddTrack("", AnimatedProperty::LocalPosition)
      .Key(0, Vector3(0, 0, 0))
      .Key(0.5f, Vector3(0, 1, 0))
      .Key(1, Vector3(0, 0, 0));
  clip->AddTrack("Part", AnimatedProperty::LocalRotation)
      .Key(0, Quaternion())
      .Key(1, Quaternion::AngleAxis(90, Vector3::right()));
  clip->AddTrack("", AnimatedProperty::ImageAlpha).Key(0, 0.0f).Key(1, 1.0f);
  clip->AddTrack("", AnimatedProperty::RendererFloat, "_alpha").Key(0, 1.0f).Key(1, 0.0f);
  auto c = std::make_shared<AnimatorController>("Busy");
  c->AddBool("isShown");
  c->AddState("Busy", clip);
  return c;
}

void BuildScene(const std::shared_ptr<AnimatorController>& controller) {
  auto material = std::make_shared<Material>("sticker");
  for (int i = 0; i < kAnimators; ++i) {
    GameObject* object = GameObject::Create("Animated " + std::to_string(i));
    GameObject::Create("Part", object->transform());
    object->AddComponent<Image>();
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::white());
    object->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    object->AddComponent<Animator>()->SetController(controller);
  }
}

void RunFrames(benchmark::State& state, const std::shared_ptr<AnimatorController>& controller) {
  engine::Engine engine;
  engine.log().SetSink([](LogLevel, std::string_view) {});
  BuildScene(controller);
  for (int i = 0; i < 10; ++i) engine.Step(Engine::kFixedStep);  // bind and warm up
  long before = allocations.load();
  for (auto _ : state) engine.Step(Engine::kFixedStep);
  long frames = static_cast<long>(state.iterations());
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
  state.counters["animators"] = static_cast<double>(engine.animators().size());
}

void BM_AnimatorFramePlaying(benchmark::State& state) {
  RunFrames(state, BusyController());
}
BENCHMARK(BM_AnimatorFramePlaying)->Unit(benchmark::kMicrosecond);

void BM_AnimatorFrameWindowsAtRest(benchmark::State& state) {
  auto in = MakeFadeClip("In", "", 0, 1, 0.3f);
  auto out = MakeFadeClip("Out", "", 1, 0, 0.3f);
  RunFrames(state, MakeToggleController("Window", "isShown", in, out));
}
BENCHMARK(BM_AnimatorFrameWindowsAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
