/*
 * Turns a movement vector into one of eight compass sectors by its angle, and gives each direction
 * value a fixed name.
 */
#include "engine/input/SwipeDirection.h"

#include <cmath>

namespace engine {

SwipeDirection ClassifySwipe(Vector2 delta, float threshold) {
  // Written as a negated "greater than" so that a NaN length also gives None.
  if (!(delta.Magnitude() > threshold)) return SwipeDirection::None;
  // Counter-clockwise from the sector centred on 0° (right).
  static constexpr SwipeDirection kSectors[8] = {SwipeDirection::Right, SwipeDirection::UpRight,
                                                 SwipeDirection::Up,    SwipeDirection::UpLeft,
                                                 SwipeDirection::Left,  SwipeDirection::DownLeft,
                                                 SwipeDirection::Down,  SwipeDirection::DownRight};
  constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
  double degrees =
      std::atan2(static_cast<double>(delta.y), static_cast<double>(delta.x)) * kToDegrees;
  // Adding half a sector before the floor centres each sector on its direction: 30° gives 52.5 /
  // 45, floor 1, UpRight.
  int sector = static_cast<int>(std::floor((degrees + 22.5) / 45.0));
  // atan2 gives negative angles below the x axis, so the index is wrapped twice: -90° floors to
  // -2, which becomes 6, Down.
  return kSectors[((sector % 8) + 8) % 8];
}

const char* SwipeDirectionName(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::None:
      return "None";
    case SwipeDirection::Up:
      return "Up";
    case SwipeDirection::Down:
      return "Down";
    case SwipeDirection::Left:
      return "Left";
    case SwipeDirection::Right:
      return "Right";
    case SwipeDirection::UpLeft:
      return "UpLeft";
    case SwipeDirection::UpRight:
      return "UpRight";
    case SwipeDirection::DownLeft:
      return "DownLeft";
    case SwipeDirection::DownRight:
      return "DownRight";
    case SwipeDirection::Other:
      return "Other";
    case SwipeDirection::All:
      return "All";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

}  // namespace engine
