/*
 * Checks what start-up leaves behind: the order of the service events, the windows shown, the
 * registered managers and the sound volume. All but the last test run the full scene through
 * SceneDriver and step a frame before looking. Two of them load the scene again, to tell what is
 * replaced from what carries over. The last needs only a bare engine with two GameManagers.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/services/AppToken.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/scene/MainScene.h"
#include "game/ui/FadeWindow.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using testing::SceneDriver;

TEST(StartUpTest, ServicesStartInOrderAndTheHudIsShown) {
  SceneDriver driver;
  driver.Frames(1);
  std::vector<std::string> names;
  for (const auto& e : driver.events) names.push_back(e.service + "/" + e.name);
  std::vector<std::string> expected{"analytics/initialize", "publisher/game_start",
                                    "attribution/start", "analytics/progression"};
  // The whole list is compared, so an extra, missing or swapped event fails, not just an absent
  // one.
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(driver.engine().services().publisher.debugOverlay().hidden());
  EXPECT_NE(driver.engine().scene().Find("AttributionClient"), nullptr);
  EXPECT_TRUE(UIManager::instance->gameplayWindow->isShown());
  EXPECT_FALSE(UIManager::instance->fadeWindow->isShown());
  for (const auto& e : driver.events) {
    EXPECT_EQ(e.fields.find(std::string(engine::AppToken())), std::string::npos)
        << "the app token never reaches the outbox";
  }
}

TEST(StartUpTest, StartingOverRegistersTheNewManagers) {
  SceneDriver driver;
  driver.Frames(1);
  // Held as Ref rather than raw pointers, so they can still be tested after the reload has
  // destroyed their objects, when both read false.
  engine::Ref<GameManager> first = GameManager::instance;
  engine::Ref<LevelManager> firstLevels = LevelManager::instance;
  engine::SceneManager::LoadScene(kMainSceneIndex);
  driver.Frames(2);
  EXPECT_FALSE(first) << "the old scene is gone";
  EXPECT_FALSE(firstLevels);
  EXPECT_TRUE(GameManager::instance) << "the new GameManager found no live one and registered";
  EXPECT_TRUE(LevelManager::instance);
  EXPECT_EQ(LevelManager::currentPage, 0);
  int attributionStarts = 0;
  // The bool adds 0 or 1. The driver's list is not cleared by the reload, so the count covers both
  // loads: one start from each.
  for (const auto& e : driver.events) attributionStarts += e.service == "attribution";
  EXPECT_EQ(attributionStarts, 2) << "every load starts the services again";
}

TEST(StartUpTest, TheSceneWakesAtTheSavedSoundVolume) {
  SceneDriver driver;
  driver.Frames(1);
  EXPECT_EQ(driver.engine().audio().volume(), 1) << "full volume until the player sets one";
  // Saved before the reload, because the value is expected when the new scene wakes.
  SaveManager::SaveSoundVolume(0.3f);
  engine::SceneManager::LoadScene(kMainSceneIndex);
  driver.Frames(1);
  EXPECT_FLOAT_EQ(driver.engine().audio().volume(), 0.3f);
}

TEST(StartUpTest, TheFirstGameManagerStaysRegistered) {
  engine::Engine engine;
  // The static may still hold a value from an earlier test, so it is cleared to let the manager on
  // "a" find no other registered.
  GameManager::instance = nullptr;
  auto* first = engine::GameObject::Create("a")->AddComponent<GameManager>();
  engine::GameObject::Create("b")->AddComponent<GameManager>();
  // No frame is stepped, so registration has to happen while the component is added, and the
  // second manager must leave it alone.
  EXPECT_EQ(GameManager::instance.get(), first);
}

}  // namespace
}  // namespace game
