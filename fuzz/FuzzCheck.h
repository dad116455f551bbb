// What a fuzz target checks besides "it does not crash": a property that fails prints the
// condition with its file and line and aborts, in every build (NDEBUG included), so libFuzzer
// keeps the input as a crash and the replay test of the regression fixtures fails on it.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::fuzz::CheckFailed(#condition, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] inline void CheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace fuzz
