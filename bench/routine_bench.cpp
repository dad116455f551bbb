// The cost of timed routines: one resumption, and a frame with 10,000 live routines waiting on
// frames and on seconds. Heap allocations are counted through the global operator new.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"

namespace {

using namespace engine;

class Host : public ComponentOf<Host> {};

Routine EveryFrame() {
  for (;;) co_await WaitForFrame();
}

Routine EverySecondsOf(float seconds) {
  for (;;) co_await WaitForSeconds(seconds);
}

void BM_RoutineResumption(benchmark::State& state) {
  const int routines = static_cast<int>(state.range(0));
  Engine engine;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  for (int i = 0; i < routines; ++i) host->StartCoroutine(EveryFrame());
  engine.Step(Engine::kFixedStep);
  long long before = bench::AllocationCount();
  for (auto _ : state) engine.Step(Engine::kFixedStep);
  bench::ReportAllocations(state, before);
  state.counters["ns/resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * routines,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumption)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10kRoutines(benchmark::State& state) {
  Engine engine;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  for (int i = 0; i < 5000; ++i) host->StartCoroutine(EveryFrame());
  // Seconds waits spread over many lengths, so some end in every frame.
  for (int i = 0; i < 5000; ++i)
    host->StartCoroutine(EverySecondsOf(0.05f + 0.001f * static_cast<float>(i % 500)));
  engine.Step(Engine::kFixedStep);
  long long before = bench::AllocationCount();
  for (auto _ : state) engine.Step(Engine::kFixedStep);
  bench::ReportAllocations(state, before);
  state.counters["live"] = engine.routines().liveCount();
}
BENCHMARK(BM_FrameWith10kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
