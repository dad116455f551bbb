// The engine's shared random source: one deterministic generator per Engine, seeded with
// --seed, so a session replays exactly. Game code calls the static Random::Range forms.
#pragma once

#include <cstdint>

namespace engine {

// PCG32 (O'Neill): small, fast, and the same sequence on every compiler and library.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform in [min, max); min when the range is empty.
  int Range(int min, int max);

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

class Random {
 public:
  static float Range(float min, float max);
  static int Range(int min, int max);
  static void InitState(uint64_t seed);
};

}  // namespace engine
