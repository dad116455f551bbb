// The autoplay bot's finger: it touches only the screen, and a picture only where it is drawn
// and nothing else is drawn over it; fed states as the state report writes them, and the bot
// itself, which never touches a picture it cannot reach and says so.
#include "app/FingerReach.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "engine/main/Engine.h"

namespace {

using engine::Vector2;
using nlohmann::json;

// A picture drawn as an upright square of side `side` centred on (x, y).
json Picture(int id, float x, float y, float side = 200) {
  const float h = side / 2;
  return {{"id", id},
          {"active", true},
          {"armed", true},
          {"screen", {x, y}},
          {"drawn", {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}}}};
}

// The HUD's bar as the state report gives it.
const json kHud = {{"min", {30, 1660}}, {"max", {1050, 1890}}};

json Page(std::vector<json> pictures) {
  return {{"pictures", pictures}};
}

struct ReachCase {
  const char* name;
  json page;                     // the first of its pictures is the one touched
  std::optional<Vector2> point;  // the nearest point a finger can touch, to a grid step
  const char* why;
};

constexpr float kGridStep = 20;  // pixels between two points tried over a 200-pixel picture

class FingerReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(FingerReachTest, TouchesAPictureWhereItIsDrawnAndNothingIsOverIt) {
  const ReachCase& c = GetParam();
  const json state = {{"windows", {{"gameplay", {{"covers", {kHud}}}}}}};
  const json& page = c.page;
  const finger_reach::Reach reach =
      finger_reach::TouchPicture(page["pictures"][0], page, finger_reach::HudCovers(state));
  ASSERT_EQ(reach.point.has_value(), c.point.has_value()) << reach.why;
  if (c.point) {
    EXPECT_TRUE(finger_reach::OnScreen(*reach.point));
    EXPECT_NEAR(reach.point->x, c.point->x, kGridStep);
    EXPECT_NEAR(reach.point->y, c.point->y, kGridStep);
  } else {
    EXPECT_EQ(reach.why, c.why);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FingerReachTest,
    ::testing::Values(
        ReachCase{"at_its_centre", Page({Picture(18, 500, 900)}), Vector2{500, 900}, ""},
        ReachCase{"off_the_screen", Page({Picture(18, 2915, 900)}), std::nullopt,
                  "lies off the screen"},
        // Half over the right edge: the nearest point of it still on the screen.
        ReachCase{"half_off_the_screen", Page({Picture(18, 1080, 900)}), Vector2{1079, 900}, ""},
        // Its middle under the HUD's bar: the nearest point below the bar.
        ReachCase{"under_the_hud", Page({Picture(18, 540, 1700)}), Vector2{540, 1659}, ""},
        ReachCase{"wholly_under_the_hud", Page({Picture(18, 540, 1775, 100)}), std::nullopt,
                  "is covered wherever it is on the screen"},
        // Another picture over its left part: its free right part is touched.
        ReachCase{"partly_under_another", Page({Picture(18, 500, 900), Picture(6, 400, 900)}),
                  Vector2{510, 900}, ""},
        ReachCase{"wholly_under_another",
                  Page({Picture(18, 500, 900, 100), Picture(6, 500, 900, 300)}), std::nullopt,
                  "is covered wherever it is on the screen"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FingerReachTest, AnUprightOrTurnedQuadHoldsWhatIsInsideIt) {
  const finger_reach::Shape diamond{{{0, -10}, {10, 0}, {0, 10}, {-10, 0}}};
  EXPECT_TRUE(diamond.Contains({0, 0}));
  EXPECT_TRUE(diamond.Contains({4, 4}));
  EXPECT_FALSE(diamond.Contains({6, 6}));
  const finger_reach::Shape backwards{{{-10, 0}, {0, 10}, {10, 0}, {0, -10}}};
  EXPECT_TRUE(backwards.Contains({4, -4}));
  EXPECT_FALSE(backwards.Contains({-6, -6}));
}

// The bot on a level whose only picture lies off the screen: in 30 s of looking it touches
// nothing, and says which picture it cannot touch and why.
// A level asking for SUN alone, on a page of `picture` only, taps and swipes let.
json LevelOf(const json& picture) {
  return {{"currentLevel", 0},
          {"stickersOnLevel", {18}},
          {"selectedStickers", json::array()},
          {"canClick", true},
          {"canSwipe", true},
          {"currentPage", 0},
          {"pages", {Page({picture})}},
          {"windows", {{"gameplay", {{"covers", {kHud}}}}, {"fade", {{"isShown", false}}}}}};
}

TEST(AutoPlayerReachTest, NeverTouchesAPictureOffTheScreenAndSaysSo) {
  engine::Engine engine;
  const json state = LevelOf(Picture(18, 2915, 900));
  AutoPlayer bot;
  for (int frame = 0; frame < 30 * 60; ++frame) bot.Frame(engine.touches(), [&] { return state; });
  EXPECT_TRUE(engine.touches().queued().empty());
  EXPECT_EQ(bot.doing(), "cannot touch picture 18 (SUN) on page 0: it lies off the screen");
}

// The same picture half on the screen is tapped where it is.
TEST(AutoPlayerReachTest, TapsAPictureHalfOffTheScreenWhereItShows) {
  engine::Engine engine;
  const json state = LevelOf(Picture(18, 1080, 900));
  AutoPlayer bot;
  bot.Frame(engine.touches(), [&] { return state; });
  ASSERT_FALSE(engine.touches().queued().empty());
  const engine::PointerEvent& down = engine.touches().queued().front();
  EXPECT_EQ(down.phase, engine::PointerPhase::Down);
  EXPECT_LT(down.position.x, 1080);
  EXPECT_GT(down.position.x, 980);
  EXPECT_EQ(bot.doing(), "tapping picture 18");
}

}  // namespace
