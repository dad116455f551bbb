#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/magazine/StickerRequirement.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using testing::SceneDriver;

// A page released half-way (4 of 8 units) starts at t = 0.5 on the rest of the way: its first
// step jumps by half of what remains, and it lands 0.15 s after the release.
TEST(MagazineRulesTest, ChangePageCarriesOnFromAHalfWayRelease) {
  SceneDriver driver;
  driver.Frames(1);
  engine::Transform& page = driver.Page(0);
  page.SetLocalPosition({-4, -1, 0});
  std::vector<float> xs;
  LevelManager::instance->StartCoroutine(
      LevelManager::instance->ChangePage(&page, {LevelManager::kTurnedAwayX, -1, 0}));
  xs.push_back(page.localPosition().x);
  while (LevelManager::currentPage == 0 && xs.size() < 20) {
    driver.Frames(1);
    xs.push_back(page.localPosition().x);
  }
  EXPECT_NEAR(xs[0], -6.222f, 0.01f);
  EXPECT_EQ(LevelManager::currentPage, 1);
  // Steps of 1/60 s from 0.15 + 1/60 reach 0.3 at the ninth: the first runs in the starting
  // call, then one per end of frame. The step after that finds the page arrived.
  ASSERT_EQ(xs.size(), 10u);
  EXPECT_NEAR(xs[7], -7.778f, 0.01f) << "t = (0.15 + 8/60) / 0.3 at the eighth step";
  EXPECT_FLOAT_EQ(xs[8], -8.0f);
}

// Pictures cut out before (their peel part turned) disappear at the next level; a turn that
// is only a rounding error does not count.
TEST(MagazineRulesTest, ResetCollidersHidesOnlyPicturesWhosePeelPartTurned) {
  SceneDriver driver;
  driver.Frames(1);
  engine::Transform& page = driver.Page(0);
  ASSERT_GE(page.childCount(), 3);
  auto peel = [&](int j) { return page.GetChild(j)->GetChild(0)->GetChild(0); };
  peel(0)->SetLocalEulerAngles({0, 0, 0.5f});
  peel(1)->SetLocalEulerAngles({0, 0, 1e-6f});
  LevelManager::instance->ResetColliders();
  EXPECT_FALSE(page.GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(page.GetChild(1)->gameObject()->activeSelf());
  EXPECT_TRUE(page.GetChild(2)->gameObject()->activeSelf());
  EXPECT_EQ(LevelManager::currentPage, 0);
  EXPECT_TRUE(LevelManager::selectedStickers.empty());
}

// With [3, 7, 3] requested, cutting out id 3 ticks the first icon each time.
TEST(MagazineRulesTest, CompleteCutOutTicksTheFirstMatchingIcon) {
  SceneDriver driver;
  driver.Frames(1);
  LevelManager::CurrentLevel()->stickersOnLevel = {3, 7, 3};
  GameplayWindow& hud = *UIManager::instance->gameplayWindow;
  hud.Show(true);
  ASSERT_EQ(hud.cutOuts.size(), 3u);
  auto ticked = [&](int i) {
    return hud.cutOuts[i]->GetComponent<StickerRequirement>()->checkmark->activeSelf();
  };
  auto alpha = [&](int i) { return hud.cutOuts[i]->GetComponent<engine::Image>()->color.a; };
  EXPECT_EQ(alpha(0), 0.5f);
  hud.CompleteCutOut(3);
  hud.CompleteCutOut(3);
  EXPECT_TRUE(ticked(0));
  EXPECT_EQ(alpha(0), 1.0f);
  EXPECT_FALSE(ticked(1));
  EXPECT_FALSE(ticked(2)) << "the third icon stays faded";
  EXPECT_EQ(alpha(2), 0.5f);
  EXPECT_EQ(hud.cutOuts[2]->GetComponent<StickerRequirement>()->id, 3);

  hud.CompleteCutOut(7);
  hud.Show(true);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ticked(i)) << "showing again rebuilds all faded";
}

TEST(MagazineRulesTest, HudLogsEachBarValueWithItsMaximum) {
  SceneDriver driver;
  driver.Frames(1);
  driver.errors.clear();
  UIManager::instance->gameplayWindow->SetProgressSlider(2);
  ASSERT_EQ(driver.errors.size(), 1u);
  size_t requested = LevelManager::CurrentLevel()->stickersOnLevel.size();
  EXPECT_EQ(driver.errors[0], "Getting value: 2 MAX VALUE: " + std::to_string(requested));
}

}  // namespace
}  // namespace game
