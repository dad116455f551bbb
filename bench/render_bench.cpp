// One frame of 200 animators: each plays a looping clip that moves, turns and fades its object
// and writes a renderer override, so every frame writes every pose. Reports the time of a
// frame and the heap allocations per frame, counted by bench/AllocationCounter.h.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/animation/ControllerBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace {

using namespace engine;

constexpr int kAnimators = 200;

// Builds the one looping clip that all the animators share. The track paths have to match what
// BuildScene makes: "" is the animated object itself and "Part" is its child, so renaming that
// child there means changing the path here too.
std::shared_ptr<AnimatorController> BusyController() {
  auto clip = std::make_shared<AnimationClip>("Busy", 1, true);
  // The first and last keys are equal, so the position does not jump when the clip wraps from 1
  // back to 0; the rotation and both alpha tracks do.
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
  auto material = std::make_shared<Material>(shaders::kSticker);
  for (int i = 0; i < kAnimators; ++i) {
    GameObject* object = GameObject::Create("Animated " + std::to_string(i));
    GameObject::Create("Part", object->transform());
    object->AddComponent<Image>();
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    // The material is shared by all 200 renderers, so the colour goes into a block of each
    // renderer's own.
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::white());
    object->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    // Added last, when the child, the Image and the MeshRenderer that the busy clip's tracks write
    // to already exist.
    object->AddComponent<Animator>()->SetController(controller);
  }
}

void RunFrames(benchmark::State& state, const std::shared_ptr<AnimatorController>& controller) {
  engine::Engine engine;
  engine.log().SetSink([](LogLevel, std::string_view) {});
  BuildScene(controller);
  for (int i = 0; i < 10; ++i) engine.Step(Engine::kFixedStep);  // bind and warm up
  // Read after the scene is built and the ten warm-up frames have run, so their allocations stay
  // out of the reported figure.
  long long before = bench::AllocationCount();
  for (auto _ : state) engine.Step(Engine::kFixedStep);
  bench::ReportAllocations(state, before);
  state.counters["animators"] = static_cast<double>(engine.animators().size());
}

void BM_AnimatorFramePlaying(benchmark::State& state) {
  RunFrames(state, BusyController());
}
BENCHMARK(BM_AnimatorFramePlaying)->Unit(benchmark::kMicrosecond);

// Nothing here sets isShown after the controller is attached, so no window is toggled while frames
// are timed.
void BM_AnimatorFrameWindowsAtRest(benchmark::State& state) {
  auto in = MakeFadeClip("In", "", 0, 1, 0.3f);
  auto out = MakeFadeClip("Out", "", 1, 0, 0.3f);
  RunFrames(state, MakeToggleController("Window", "isShown", in, out));
}
BENCHMARK(BM_AnimatorFrameWindowsAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
