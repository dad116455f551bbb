// Swipe directions: eight compass sectors of 45°, told apart at their borders, and None for a
// movement no longer than the threshold.

#include "engine/input/SwipeDirection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Angles run counterclockwise from +x. The default length of 200 is well beyond the threshold of
// 50 used with it, so only the direction decides the result.
Vector2 AtAngle(double degrees, double length = 200) {
  double radians = degrees * 3.14159265358979323846 / 180.0;
  return {static_cast<float>(std::cos(radians) * length),
          static_cast<float>(std::sin(radians) * length)};
}

struct Case {
  double degrees;
  SwipeDirection expected;
};

TEST(SwipeDirectionTest, EachSectorReachesHalfWayToItsNeighbours) {
  // Borders lie at 22.5° and every 45° from there. The cases stay 0.1° to either side, because
  // rounding to float could tip a value exactly on a border either way. Both 180 and -180 must
  // give Left, where the sign of the angle flips, and 359.9 is the same direction as -0.1.
  const Case cases[] = {
      {0, SwipeDirection::Right},       {22.4, SwipeDirection::Right},
      {22.6, SwipeDirection::UpRight},  {45, SwipeDirection::UpRight},
      {67.4, SwipeDirection::UpRight},  {67.6, SwipeDirection::Up},
      {90, SwipeDirection::Up},         {112.4, SwipeDirection::Up},
      {112.6, SwipeDirection::UpLeft},  {135, SwipeDirection::UpLeft},
      {157.4, SwipeDirection::UpLeft},  {157.6, SwipeDirection::Left},
      {180, SwipeDirection::Left},      {-180, SwipeDirection::Left},
      {-157.6, SwipeDirection::Left},   {-157.4, SwipeDirection::DownLeft},
      {-135, SwipeDirection::DownLeft}, {-112.6, SwipeDirection::DownLeft},
      {-112.4, SwipeDirection::Down},   {-90, SwipeDirection::Down},
      {-67.6, SwipeDirection::Down},    {-67.4, SwipeDirection::DownRight},
      {-45, SwipeDirection::DownRight}, {-22.6, SwipeDirection::DownRight},
      {-22.4, SwipeDirection::Right},   {359.9, SwipeDirection::Right},
  };
  // Comparing names instead of enum values makes a failure print readable directions.
  for (const Case& c : cases)
    EXPECT_STREQ(SwipeDirectionName(ClassifySwipe(AtAngle(c.degrees), 50)),
                 SwipeDirectionName(c.expected))
        << c.degrees << "°";
}

TEST(SwipeDirectionTest, ScreenYGrowsUpwards) {
  EXPECT_EQ(ClassifySwipe({0, 300}, 50), SwipeDirection::Up);
  EXPECT_EQ(ClassifySwipe({0, -300}, 50), SwipeDirection::Down);
  EXPECT_EQ(ClassifySwipe({-300, 0}, 50), SwipeDirection::Left);
  EXPECT_EQ(ClassifySwipe({-300, -300}, 50), SwipeDirection::DownLeft);
}

TEST(SwipeDirectionTest, AMovementNoLongerThanTheThresholdIsNone) {
  // A zero movement is not longer than a zero threshold, so it has no direction even here.
  EXPECT_EQ(ClassifySwipe({0, 0}, 0), SwipeDirection::None);
  EXPECT_EQ(ClassifySwipe({30, 40}, 50), SwipeDirection::None);  // exactly 50 long
  // The length is now about 50.08, just over the threshold, and the angle of about 53° falls in
  // the sector from 22.5° to 67.5°.
  EXPECT_EQ(ClassifySwipe({30, 40.1f}, 50), SwipeDirection::UpRight);
  EXPECT_EQ(ClassifySwipe({-49.9f, 0}, 50), SwipeDirection::None);
  EXPECT_EQ(ClassifySwipe({0.5f, 0}, 0), SwipeDirection::Right);
}

}  // namespace
}  // namespace engine
