// A tap cuts only what the level still asks for: a picture is armed while the level asks for
// more pictures of its id than have been cut out, and a cut picture is never armed again.
#include <gtest/gtest.h>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/core/LevelManager.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scrapbook/Sticker.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using testing::SceneDriver;

const engine::Vector2 kSwipeFrom{950, 700};
const engine::Vector2 kSwipeTo{150, 700};
constexpr int kSun = static_cast<int>(StickerRef::SUN);

class ArmingTest : public ::testing::Test {
 protected:
  ArmingTest() { driver.Frames(1); }

  // The first picture of `id` on `page`.
  engine::Transform& Find(int page, int id) {
    engine::Transform& p = driver.Page(page);
    for (int j = 0; j < p.childCount(); ++j)
      if (p.GetChild(j)->GetComponent<StickerBehaviour>()->stickerId == id) return *p.GetChild(j);
    ADD_FAILURE() << "no picture " << id << " on page " << page;
    return p;
  }
  bool Armed(engine::Transform& picture) {
    return picture.GetComponent<StickerBehaviour>()->armed();
  }
  std::vector<int> Cut() {
    std::vector<int> ids;
    for (const auto& s : LevelManager::selectedStickers) ids.push_back(s.id);
    return ids;
  }
  void Forward() {
    driver.Drag(kSwipeFrom, kSwipeTo, 8);
    driver.Frames(20);
  }
  void Back() {
    driver.Drag(kSwipeTo, kSwipeFrom, 8);
    driver.Frames(20);
  }
  int Completions() {
    int n = 0;
    for (const auto& e : driver.events) n += e.name == "level_complete";
    return n;
  }

  SceneDriver driver;
};

TEST_F(ArmingTest, ACutPictureIsNotArmedAgainByLeafingAwayAndBack) {
  engine::Transform& sun = Find(0, kSun);
  ASSERT_TRUE(Armed(sun));
  driver.Tap(driver.ScreenOf(sun));
  ASSERT_EQ(Cut(), std::vector<int>{kSun});
  Forward();
  ASSERT_EQ(LevelManager::currentPage, 1);
  Back();  // steps back to page 0, which lies turned away
  Back();  // slides it home
  ASSERT_EQ(LevelManager::currentPage, 0);
  EXPECT_FALSE(Armed(sun));
  driver.Tap(driver.ScreenOf(sun));
  EXPECT_EQ(Cut(), std::vector<int>{kSun}) << "the second tap cuts nothing";
}

TEST_F(ArmingTest, ASecondPictureOfAFoundIdIsNeitherArmedNorTinted) {
  // The first level asks for the sun once; its last page has a second sun.
  driver.Tap(driver.ScreenOf(Find(0, kSun)));
  for (int page = 1; page <= 3; ++page) {
    Forward();
    ASSERT_EQ(LevelManager::currentPage, page);
  }
  engine::Transform& second = Find(3, kSun);
  EXPECT_FALSE(Armed(second));
  engine::TouchService& touches = driver.engine().touches();
  touches.PushPointer(engine::PointerPhase::Down, 0, driver.ScreenOf(second));
  driver.Frames(1);
  engine::MaterialPropertyBlock block;
  second.GetComponent<Sticker>()->SMRenderer->GetPropertyBlock(block);
  EXPECT_NE(block.GetColor("_Color"), (engine::Color{0.8f, 0.8f, 0.8f, 1})) << "no press tint";
  touches.PushPointer(engine::PointerPhase::Up, 0, driver.ScreenOf(second));
  driver.Frames(1);
  EXPECT_EQ(Cut(), std::vector<int>{kSun});
}

TEST_F(ArmingTest, ALevelAskingTwiceForAnIdTakesTwoAndEndsExactlyWhenEveryRequestIsMet) {
  LevelManager::CurrentLevel()->stickersOnLevel = {kSun, kSun};
  LevelManager::instance->ArmCurrentPage();
  driver.Tap(driver.ScreenOf(Find(0, kSun)));
  EXPECT_EQ(Completions(), 0);
  for (int page = 1; page <= 3; ++page) Forward();
  ASSERT_TRUE(Armed(Find(3, kSun))) << "one more sun is asked for";
  driver.Tap(driver.ScreenOf(Find(3, kSun)));
  EXPECT_EQ(Cut(), (std::vector<int>{kSun, kSun}));
  EXPECT_EQ(Completions(), 1);
  // During the 2.5 s before the fade nothing on any page can be cut, so no second fade starts.
  for (int page = 2; page >= 0; --page) {
    Back();
    for (int j = 0; j < driver.Page(LevelManager::currentPage).childCount(); ++j)
      EXPECT_FALSE(Armed(*driver.Page(LevelManager::currentPage).GetChild(j)));
  }
  EXPECT_EQ(Completions(), 1);
}

}  // namespace
}  // namespace game
