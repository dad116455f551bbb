// refused by -Wconversion: a float keeps an int exactly only up to 2^24
#include "engine/math/Vector.h"

engine::Vector2 Centre(int width, int height) {
  return {width * 0.5f, height * 0.5f};
}
