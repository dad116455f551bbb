// refused by -Wconversion: an int keeps a 64-bit count only below 2^31
#include <cstdint>

int Frame(uint64_t frameCount) {
  return frameCount;
}
