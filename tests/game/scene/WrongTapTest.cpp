// A tap on a picture the level does not ask for: the picture shakes on its page and the
// wrong-tap sound is heard, and nothing is cut. Other touches give no such answer.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/TouchService.h"
#include "game/core/LevelManager.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/tutorial/GameTutorial.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::SceneDriver;

class WrongTapTest : public ::testing::Test {
 protected:
  WrongTapTest() {
    driver.Frames(1);
    engine::Transform& page = driver.Page(0);
    for (int i = 0; i < page.childCount(); ++i) {
      auto* behaviour = page.GetChild(i)->GetComponent<StickerBehaviour>();
      if (!refused && !LevelManager::instance->HasUnmetRequest(behaviour->stickerId))
        refused = page.GetChild(i);
      if (!wanted && behaviour->armed()) wanted = page.GetChild(i);
    }
  }

  // How far the picture strays from `home` over the next frames, in world units.
  float Strays(engine::Transform& picture, Vector3 home, int frames) {
    float furthest = 0;
    for (int i = 0; i < frames; ++i) {
      driver.Frames(1);
      furthest = std::max(furthest, (picture.position() - home).Magnitude());
    }
    return furthest;
  }

  SceneDriver driver;
  engine::Transform* refused = nullptr;  // a picture of page 0 the level does not ask for
  engine::Transform* wanted = nullptr;   // an armed one
};

TEST_F(WrongTapTest, APictureNotAskedForShakesAndIsNotCut) {
  ASSERT_NE(refused, nullptr);
  const Vector3 home = refused->localPosition();
  const Vector3 world = refused->position();
  driver.Tap(driver.ScreenOf(*refused));
  EXPECT_EQ(driver.Sounds(),
            std::vector<std::string>{std::to_string(driver.frame()) + " wrong_tap"});
  const float strayed = Strays(*refused, world, 30);
  EXPECT_GT(strayed, 0.02f) << "it shakes";
  EXPECT_LT(strayed, 0.2f) << "a little";
  EXPECT_EQ(refused->localPosition(), home) << "and comes back to exactly where it was";
  EXPECT_TRUE(LevelManager::selectedStickers.empty());
  EXPECT_FALSE(refused->GetComponent<StickerBehaviour>()->armed());
  for (const auto& e : driver.events) EXPECT_NE(e.fields, R"({"id":"StickerPeel"})");

  // Tapped again while it shakes: heard again, and still home at the end.
  driver.Tap(driver.ScreenOf(*refused));
  driver.Frames(3);
  driver.Tap(driver.ScreenOf(*refused));
  driver.Frames(40);
  EXPECT_EQ(driver.Sounds().size(), 3u);
  EXPECT_EQ(refused->localPosition(), home);
}

// Only a tap on a refused picture, while taps count and no page moves, is answered so. Each
// case plays on a fresh scene.
TEST(WrongTapOthersTest, OtherTouchesGetNoWrongTap) {
  struct Case {
    const char* what;
    void (*touch)(SceneDriver&, Vector2 refused, Vector2 wanted);
    const char* heard;  // the one sound heard, or none
  };
  const Case cases[] = {
      {"a tap on a requested picture cuts it",
       [](SceneDriver& d, Vector2, Vector2 wanted) { d.Tap(wanted); }, "peel"},
      {"a tap on the desk",
       [](SceneDriver& d, Vector2, Vector2) {
         d.Tap({540, 80});
       },
       nullptr},
      {"a swipe that begins on the picture",
       [](SceneDriver& d, Vector2 refused, Vector2) {
         d.Drag(refused, refused + Vector2{-500, 0}, 6);
       },
       "page_turn"},
      {"a tap while taps do not count",
       [](SceneDriver& d, Vector2 refused, Vector2) {
         GameTutorial::canClick = false;
         d.Tap(refused);
         GameTutorial::canClick = true;
       },
       nullptr},
      {"a tap while the page moves",
       [](SceneDriver& d, Vector2 refused, Vector2) {
         d.Drag({900, 1500}, {600, 1500}, 2);
         d.Tap(refused);
       },
       "page_turn"},
  };
  for (const Case& c : cases) {
    SceneDriver driver;
    driver.Frames(1);
    Vector2 refused, wanted;
    engine::Transform& page = driver.Page(0);
    for (int i = 0; i < page.childCount(); ++i) {
      auto* behaviour = page.GetChild(i)->GetComponent<StickerBehaviour>();
      Vector2 at = driver.ScreenOf(*page.GetChild(i));
      if (!LevelManager::instance->HasUnmetRequest(behaviour->stickerId)) refused = at;
      if (behaviour->armed()) wanted = at;
    }
    c.touch(driver, refused, wanted);
    driver.Frames(30);
    std::vector<std::string> heard = driver.Sounds();
    for (std::string& sound : heard) sound = sound.substr(sound.find(' ') + 1);
    EXPECT_EQ(heard, c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{})
        << c.what;
  }
}

}  // namespace
}  // namespace game
