// Counts heap allocations of a program by replacing the global operator new: the benchmarks,
// and the test that a steady frame allocates nothing (tests/platform/gles/allocation/), one
// counter for both. Include it in exactly one file of each such program; read
// AllocationCount() around what is counted, or ReportAllocations in a benchmark.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long>& AllocationCounter() {
  static std::atomic<long long> count{0};
  return count;
}

inline long long AllocationCount() {
  return AllocationCounter().load();
}

// A benchmark's counter `name`: the allocations since `before`, per iteration (a frame, most
// often). `State` is Google Benchmark's, which the tests' programs do not include.
template <class State>
void ReportAllocations(State& state, long long before, const char* name = "allocs/frame") {
  state.counters[name] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

}  // namespace bench

void* operator new(std::size_t size) {
  ++bench::AllocationCounter();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// GCC cannot see that the replaced operator new above is malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop
