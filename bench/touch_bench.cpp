// The cost of the touch and ray-cast services: a ray cast against 500 colliders (the magazine
// pictures of ten pages; goal ≤ 20 µs), and one frame of touch delivery to 200 registered
// handlers (goal ≤ 10 µs, no heap allocation). Heap allocations are counted through the
// global operator new.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchService.h"
#include "engine/main/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

Camera* MakeCamera() {
  GameObject* object = GameObject::Create("Main Camera");
  object->tag = Camera::kMainCameraTag;
  object->transform()->SetPosition({-8, 0, -10});
  return object->AddComponent<Camera>();
}

// Ten pages in a stack under a parent, fifty pictures on each, every one with a box collider,
// placed as the magazine places them.
void MakeMagazine() {
  GameObject* pagesParent = GameObject::Create("Pages");
  pagesParent->transform()->SetPosition({-8, 0, 0});
  for (int i = 0; i < 10; ++i) {
    GameObject* page = GameObject::Create("Page", pagesParent->transform());
    page->transform()->SetLocalPosition({0, -1, 0.05f * static_cast<float>(i)});
    page->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(i % 5) - 2});
    for (int j = 0; j < 50; ++j) {
      GameObject* picture = GameObject::Create("Picture", page->transform());
      picture->transform()->SetLocalEulerAngles({90, 180, 0});
      picture->transform()->SetLocalPosition(
          {static_cast<float>(j % 10) - 4.5f, static_cast<float>(j / 10) * 1.2f - 2.4f, -0.01f});
      picture->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
      picture->AddComponent<BoxCollider>()->size = {1, 0.02f, 1};
    }
  }
}

void BM_RaycastFiveHundredColliders(benchmark::State& state) {
  Engine engine;
  Camera* camera = MakeCamera();
  MakeMagazine();
  // Between pictures, and onto one of page 0's.
  const Vector2 screens[] = {{540, 960}, {100, 1700}};
  Ray ray = camera->ScreenPointToRay(screens[state.range(0)]);
  Physics::Raycast(ray);  // each collider's placement is cached on its first cast
  long long before = bench::AllocationCount();
  for (auto _ : state) {
    RaycastHit hit;
    benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
    benchmark::DoNotOptimize(hit);
  }
  bench::ReportAllocations(state, before, "allocs/iter");
  state.counters["colliders"] = engine.colliders().count();
}
BENCHMARK(BM_RaycastFiveHundredColliders)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A component with touch handlers, as the stickers and pages have: one projects the touch
// into the world as they do, the other only reads the record.
class Follower : public ComponentOf<Follower> {
 public:
  void OnTouchDown(const Gesture& gesture) { sum += gesture.GetTouchToWorldPoint(8).x; }
  void OnTouchDownOnly(const Gesture& gesture) { sum += gesture.position.x; }
  float sum = 0;
};

// One frame of a held, moving finger: a move event and its touch-down to 200 handlers that
// project the touch (argument 0) or only read it (argument 1, the cost of delivery itself).
void BM_TouchFrameTwoHundredHandlers(benchmark::State& state) {
  Engine engine;
  MakeCamera();
  MakeMagazine();
  TouchService& touches = engine.touches();
  for (int i = 0; i < 200; ++i) {
    auto* follower = GameObject::Create("Follower")->AddComponent<Follower>();
    if (state.range(0) == 0) {
      touches.onTouchDown.Subscribe(follower, &Follower::OnTouchDown);
    } else {
      touches.onTouchDown.Subscribe(follower, &Follower::OnTouchDownOnly);
    }
  }
  touches.PushPointer(PointerPhase::Down, 0, {540, 960});
  touches.Deliver();
  float x = 540;
  long long before = bench::AllocationCount();
  for (auto _ : state) {
    x = x > 900 ? 200 : x + 1;
    touches.PushPointer(PointerPhase::Move, 0, {x, 960});
    touches.Deliver();
  }
  bench::ReportAllocations(state, before, "allocs/iter");
}
BENCHMARK(BM_TouchFrameTwoHundredHandlers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole tap in one frame with 200 handlers on each of touch-start, touch-down and touch-up:
// two picks through the 500 colliders and three deliveries.
void BM_TapFrameTwoHundredHandlersEach(benchmark::State& state) {
  Engine engine;
  MakeCamera();
  MakeMagazine();
  TouchService& touches = engine.touches();
  for (int i = 0; i < 200; ++i) {
    auto* follower = GameObject::Create("Follower")->AddComponent<Follower>();
    touches.onTouchStart.Subscribe(follower, &Follower::OnTouchDown);
    touches.onTouchDown.Subscribe(follower, &Follower::OnTouchDown);
    touches.onTouchUp.Subscribe(follower, &Follower::OnTouchDown);
  }
  long long before = bench::AllocationCount();
  for (auto _ : state) {
    touches.PushPointer(PointerPhase::Down, 0, {100, 1700});
    touches.PushPointer(PointerPhase::Up, 0, {100, 1700});
    touches.Deliver();
  }
  bench::ReportAllocations(state, before, "allocs/iter");
}
BENCHMARK(BM_TapFrameTwoHundredHandlersEach)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
