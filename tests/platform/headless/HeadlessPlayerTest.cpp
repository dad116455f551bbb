#include "platform/headless/HeadlessPlayer.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace platform {
namespace {

// The frames run at the fixed step, and each scripted command reaches the touch service in
// the frame the script names.
TEST(HeadlessPlayerTest, StepsTheFramesAndDeliversEachTouchInItsFrame) {
  auto script = ParseTouchScript("3 down 100 200\n5 up 100 200\n", "tap.txt");
  ASSERT_TRUE(std::holds_alternative<TouchScript>(script));
  engine::Engine engine;
  std::vector<uint64_t> starts, ups;
  engine.touches().onTouchStart.Subscribe(
      [&](const engine::Gesture&) { starts.push_back(engine.clock().frameCount); });
  engine.touches().onTouchUp.Subscribe(
      [&](const engine::Gesture&) { ups.push_back(engine.clock().frameCount); });

  HeadlessPlayer({6, std::get<TouchScript>(std::move(script))}).Play(engine);

  EXPECT_EQ(engine.clock().frameCount, 6u);
  EXPECT_NEAR(engine.clock().time, 6 * engine::Engine::kFixedStep, 1e-6) << "the fixed step";
  EXPECT_EQ(starts, std::vector<uint64_t>{3});
  EXPECT_EQ(ups, std::vector<uint64_t>{5});
}

}  // namespace
}  // namespace platform
