// Swipes that must leave the magazine as the screen shows it: a drag let go near where it
// began puts its page back, a back swipe brings back the page the player will play, two quick
// swipes turn two pages, and a swipe past either end of the stack bounces the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/TouchService.h"
#include "game/core/LevelManager.h"
#include "game/magazine/StickerBehaviour.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using engine::PointerPhase;
using engine::Vector2;
using testing::SceneDriver;

class PageSwipeTest : public ::testing::Test {
 protected:
  PageSwipeTest() { driver.Frames(1); }

  // One pointer event, delivered in the next frame.
  void Touch(PointerPhase phase, Vector2 at) {
    driver.engine().touches().PushPointer(phase, 0, at);
    driver.Frames(1);
  }
  float X(int page) { return driver.Page(page).localPosition().x; }
  int PageChanges() {
    return static_cast<int>(std::count_if(
        driver.events.begin(), driver.events.end(),
        [](const testing::RecordedEvent& e) { return e.fields == R"({"id":"ChangePage"})"; }));
  }
  // The pictures of the page that are armed, and those its level asks for, in child order.
  std::vector<bool> Armed(int page) {
    std::vector<bool> armed;
    engine::Transform& p = driver.Page(page);
    for (int j = 0; j < p.childCount(); ++j)
      armed.push_back(p.GetChild(j)->GetComponent<StickerBehaviour>()->armed());
    return armed;
  }
  std::vector<bool> Requested(int page) {
    std::vector<bool> requested;
    engine::Transform& p = driver.Page(page);
    for (int j = 0; j < p.childCount(); ++j)
      requested.push_back(LevelManager::instance->HasUnmetRequest(
          p.GetChild(j)->GetComponent<StickerBehaviour>()->stickerId));
    return requested;
  }
  // Taps the first armed picture of the page; false when none is armed.
  bool TapArmedPicture(int page) {
    engine::Transform& p = driver.Page(page);
    for (int j = 0; j < p.childCount(); ++j) {
      if (!p.GetChild(j)->GetComponent<StickerBehaviour>()->armed()) continue;
      driver.Tap(driver.ScreenOf(*p.GetChild(j)));
      return true;
    }
    return false;
  }

  SceneDriver driver;
};

// Out past the threshold and back to where it began: no page change, so the page the drag
// pulled goes back to its place in the stack and can be played.
TEST_F(PageSwipeTest, ADragLetGoWhereItBeganPutsThePageBack) {
  Touch(PointerPhase::Down, {800, 700});
  driver.Frames(3);
  Touch(PointerPhase::Move, {600, 700});
  driver.Frames(3);
  EXPECT_LT(X(0), -0.5f) << "the page followed the finger";
  Touch(PointerPhase::Move, {790, 700});
  driver.Frames(1);
  Touch(PointerPhase::Up, {800, 700});
  driver.Frames(20);
  EXPECT_NEAR(X(0), LevelManager::kRestingX, 0.1);
  EXPECT_EQ(LevelManager::currentPage, 0);
  EXPECT_EQ(PageChanges(), 0);
  EXPECT_EQ(Armed(0), Requested(0));
  ASSERT_TRUE(TapArmedPicture(0));
  EXPECT_EQ(LevelManager::selectedStickers.size(), 1u);
}

// Back from page 1: page 0 slides in from the left with the finger and is played again; a
// tap on its requested picture cuts it.
TEST_F(PageSwipeTest, ABackSwipeBringsBackThePageItShows) {
  driver.Drag({900, 700}, {150, 700}, 4);
  driver.Frames(20);
  ASSERT_EQ(LevelManager::currentPage, 1);
  ASSERT_NEAR(X(0), LevelManager::kTurnedAwayX, 0.1);

  Touch(PointerPhase::Down, {200, 700});
  Touch(PointerPhase::Move, {400, 700});
  EXPECT_GT(X(0), LevelManager::kTurnedAwayX + 1) << "page 0 comes in with the finger";
  EXPECT_EQ(X(1), LevelManager::kRestingX) << "page 1 stays in the stack under it";
  Touch(PointerPhase::Move, {900, 700});
  Touch(PointerPhase::Up, {900, 700});
  driver.Frames(20);
  EXPECT_EQ(LevelManager::currentPage, 0);
  EXPECT_NEAR(X(0), LevelManager::kRestingX, 0.1);
  EXPECT_EQ(PageChanges(), 2);
  EXPECT_EQ(Armed(0), Requested(0));
  EXPECT_EQ(Armed(1), std::vector<bool>(Armed(1).size(), false));
  ASSERT_TRUE(TapArmedPicture(0));
  EXPECT_EQ(LevelManager::selectedStickers.size(), 1u);
}

// The second swipe starts while the first page is still on its way: the first turn ends
// there, and each swipe turns one page.
TEST_F(PageSwipeTest, TwoQuickSwipesTurnTwoPages) {
  for (int swipe = 0; swipe < 2; ++swipe) {
    Touch(PointerPhase::Down, {800, 700});
    Touch(PointerPhase::Move, {650, 700});
    Touch(PointerPhase::Up, {650, 700});
  }
  driver.Frames(30);
  EXPECT_EQ(LevelManager::currentPage, 2);
  EXPECT_NEAR(X(0), LevelManager::kTurnedAwayX, 0.1);
  EXPECT_NEAR(X(1), LevelManager::kTurnedAwayX, 0.1);
  EXPECT_EQ(X(2), LevelManager::kRestingX);
  EXPECT_EQ(PageChanges(), 2);
  EXPECT_EQ(Armed(2), Requested(2));
}

// Before the first page or past the last, the page gives a little in the swipe's direction
// and comes back to exactly where it was; no page change, and its pictures can be tapped at
// once (a tap right after a swipe up the screen must still cut).
TEST_F(PageSwipeTest, ASwipePastEitherEndBouncesThePage) {
  const int last = static_cast<int>(LevelManager::CurrentLevel()->pages.size()) - 1;
  struct Case {
    const char* what;
    int page;
    Vector2 from, to;
    float direction;
  };
  for (const Case& c : {Case{"before the first page", 0, {200, 700}, {900, 700}, 1},
                        Case{"past the last page", last, {900, 700}, {150, 700}, -1}}) {
    while (LevelManager::currentPage < c.page) {
      driver.Drag({900, 700}, {150, 700}, 4);
      driver.Frames(20);
    }
    const int changes = PageChanges();
    const engine::Vector3 home = driver.Page(c.page).localPosition();
    driver.Drag(c.from, c.to, 4);
    EXPECT_EQ(Armed(c.page), Requested(c.page)) << c.what << ": playable while it bounces";
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
      furthest = std::max(furthest, (X(c.page) - home.x) * c.direction);
      driver.Frames(1);
    }
    EXPECT_GT(furthest, 0.1f) << c.what;
    EXPECT_LT(furthest, 1.0f) << c.what << ": a short bounce";
    EXPECT_EQ(driver.Page(c.page).localPosition(), home) << c.what;
    EXPECT_EQ(LevelManager::currentPage, c.page) << c.what;
    EXPECT_EQ(PageChanges(), changes) << c.what;
    EXPECT_EQ(Armed(c.page), Requested(c.page)) << c.what;
  }
}

}  // namespace
}  // namespace game
