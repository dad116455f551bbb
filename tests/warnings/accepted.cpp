// compiles: each conversion said out loud, each name its own
#include <cstdint>

#include "engine/math/Vector.h"

engine::Vector2 Centre(int width, int height) {
  return {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
}

float Seconds(double time) {
  return static_cast<float>(time);
}

int Pairs(int count) {
  int pairs = 0;
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j) ++pairs;
  return pairs;
}

int Frame(uint64_t frameCount) {
  return static_cast<int>(frameCount);
}
