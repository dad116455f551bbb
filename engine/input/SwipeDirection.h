// The direction of a swipe as the touch service reports it: one of eight compass sectors of
// 45° centred on right, up-right, up and so on, or None for a movement no longer than the
// threshold. Other and All are never reported; handlers name them in their tables.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

enum class SwipeDirection {
  None,
  Up,
  Down,
  Left,
  Right,
  UpLeft,
  UpRight,
  DownLeft,
  DownRight,
  Other,
  All
};

// `delta` is in screen pixels with y up. A movement exactly on the border of two sectors
// (22.5°, 67.5°, ...) belongs to the sector counter-clockwise of it: 22.5° is UpRight.
SwipeDirection ClassifySwipe(Vector2 delta, float threshold);

const char* SwipeDirectionName(SwipeDirection direction);

}  // namespace engine
