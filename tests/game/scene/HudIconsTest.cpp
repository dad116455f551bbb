#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using testing::SceneDriver;

// Every bundled level's requirement icons lie inside the HUD's bar, side by side: a level asking
// six pictures once ran its outer icons off both edges of the screen.
TEST(HudIconsTest, EveryLevelsIconsLieInsideTheirBarWithoutOverlapping) {
  SceneDriver driver;
  driver.Frames(2);
  const int levels = static_cast<int>(LevelManager::instance->levels.size());
  for (int level = 0; level < levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    if (level > 0) LevelManager::instance->AdvanceTo(level);
    driver.Frames(2);
    GameplayWindow& hud = *UIManager::instance->gameplayWindow;
    const engine::Rect bar =
        hud.cutoutsSection->GetComponent<engine::RectTransform>()->screenRect();
    engine::Transform& row = *hud.cutOutUiParent;
    float lastRight = bar.xMin();
    int shown = 0;
    for (int i = 0; i < row.childCount(); ++i) {
      engine::GameObject* icon = row.GetChild(i)->gameObject();
      if (!icon->activeSelf()) continue;
      const engine::Rect rect = icon->GetComponent<engine::RectTransform>()->screenRect();
      EXPECT_GE(rect.xMin(), lastRight)
          << "icon " << i << " overlaps the one before or the bar's edge";
      EXPECT_GT(rect.width, 0) << "icon " << i;
      lastRight = rect.xMax();
      ++shown;
    }
    EXPECT_LE(lastRight, bar.xMax()) << "the last icon runs past the bar";
    EXPECT_EQ(shown, static_cast<int>(LevelManager::CurrentLevel()->stickersOnLevel.size()));
  }
}

}  // namespace
}  // namespace game
