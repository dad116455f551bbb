/*
 * Steps a 64-bit state once per draw and scrambles its old value into 32 bits; the static Random
 * calls forward to the current engine's source. Each draw moves that shared sequence on, so an
 * added or dropped call changes what later calls get.
 */
#include "engine/core/Random.h"

#include "engine/core/EngineParts.h"

namespace engine {

void RandomSource::Seed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to run its full period.
  increment_ = (seed << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextU32();
}

uint32_t RandomSource::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined and reached when `rot` is 0, into a shift by 0.
  return (xorShifted >> rot) | (xorShifted << ((32 - rot) & 31));
}

float RandomSource::Range(float min, float max) {
  // Dividing by 2^32 - 1 reaches 1 exactly, so both ends can be drawn.
  double u = NextU32() / 4294967295.0;
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, as max - min can overflow int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Lemire's multiply-shift with rejection: unbiased for any span.
  uint64_t product = static_cast<uint64_t>(NextU32()) * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    uint32_t threshold = static_cast<uint32_t>((0x100000000ULL - span) % span);
    while (low < threshold) {
      product = static_cast<uint64_t>(NextU32()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  // Range(10, 16) with a draw of 0x40000000 has a product of 1.5 * 2^32, so the high half is 1 and
  // the result 11.
  return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
  return EngineParts::Current().random->Range(min, max);
}
int Random::Range(int min, int max) {
  return EngineParts::Current().random->Range(min, max);
}
void Random::InitState(uint64_t seed) {
  EngineParts::Current().random->Seed(seed);
}

}  // namespace engine
