// A cut-out in the main scene: it peels on its page, then flies into its icon in the HUD,
// where the tick pops and sparks burst, and nothing of it is left on the page or the desk. Its
// record for the scrapbook is taken at the tap, and it stays gone at the next level.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/CutOutFlight.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/magazine/StickerRequirement.h"
#include "game/scene/SceneTuning.h"
#include "game/scrapbook/Sticker.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using testing::SceneDriver;

constexpr int kPeelFrames = static_cast<int>(tuning::kPeelTime * 60 + 0.5f);
constexpr int kFlightFrames = static_cast<int>(tuning::kFlightTime * 60 + 0.5f);

engine::Transform* FirstArmed(engine::Transform& page) {
  for (int i = 0; i < page.childCount(); ++i)
    if (page.GetChild(i)->GetComponent<StickerBehaviour>()->armed()) return page.GetChild(i);
  return nullptr;
}

// The flight carrying a cut-out, if any.
CutOutFlight* Flying(GameplayWindow& hud) {
  for (const auto& flight : hud.flights)
    if (flight && flight->flying()) return flight.get();
  return nullptr;
}

StickerRequirement* IconOf(GameplayWindow& hud, int id) {
  for (const auto& icon : hud.cutOuts) {
    auto* requirement = icon->GetComponent<StickerRequirement>();
    if (requirement->id == id) return requirement;
  }
  return nullptr;
}

engine::Vector2 ScreenOf(engine::Vector3 world) {
  engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

TEST(CutOutFlightTest, ACutOutFliesIntoItsIconAndLeavesNothingBehind) {
  SceneDriver driver;
  driver.Frames(1);
  engine::Transform* picture = FirstArmed(driver.Page(0));
  ASSERT_NE(picture, nullptr);
  const int id = picture->GetComponent<StickerBehaviour>()->stickerId;
  const engine::Vector3 scaleAtTap = picture->lossyScale();
  GameplayWindow& hud = *UIManager::instance->gameplayWindow;
  StickerRequirement& icon = *IconOf(hud, id);
  engine::Transform& tick = *icon.checkmark->transform();

  driver.Tap(driver.ScreenOf(*picture));
  const uint64_t cut = driver.frame();
  ASSERT_EQ(LevelManager::selectedStickers.size(), 1u);
  EXPECT_EQ(LevelManager::selectedStickers[0].worldScale, scaleAtTap) << "taken at the tap";
  EXPECT_TRUE(icon.checkmark->activeSelf()) << "the icon is ticked at once";
  EXPECT_EQ(tick.localScale().x, 0) << "but its tick shows when the picture lands";
  CutOutFlight* flight = Flying(hud);
  ASSERT_NE(flight, nullptr);

  driver.Frames(kPeelFrames - 2);
  EXPECT_TRUE(picture->gameObject()->activeSelf()) << "it peels on its page first";
  EXPECT_FALSE(flight->card->enabled());
  driver.Frames(3);
  EXPECT_FALSE(picture->gameObject()->activeSelf()) << "then it leaves the page";
  ASSERT_TRUE(flight->card->enabled());

  const engine::Vector2 target = icon.GetComponent<engine::RectTransform>()->screenRect().center();
  const engine::Vector2 departed = ScreenOf(flight->transform()->position());
  float nearest = (departed - target).Magnitude();
  float largestTick = 0;
  uint64_t landed = 0;
  for (int i = 0; i < kFlightFrames + 30 && flight->flying(); ++i) {
    driver.Frames(1);
    float distance = (ScreenOf(flight->transform()->position()) - target).Magnitude();
    EXPECT_LE(distance, nearest + 1) << "it keeps closing in on the icon";
    nearest = std::min(nearest, distance);
    largestTick = std::max(largestTick, tick.localScale().x);
    if (!landed && tick.localScale().x > 0) landed = driver.frame();
  }
  EXPECT_FALSE(flight->flying());
  EXPECT_LT(nearest, 2.0f) << "it lands on the icon's centre";
  EXPECT_GT(largestTick, 1.2f) << "the tick pops";
  EXPECT_EQ(tick.localScale(), engine::Vector3::one()) << "and settles at its size";
  EXPECT_FALSE(flight->card->enabled()) << "nothing is left on the page or the desk";
  EXPECT_GT(flight->burst->particleCount(), 0) << "sparks are still in the air";
  EXPECT_FALSE(picture->gameObject()->activeSelf());

  // Heard: the peel at the tap, the landing as the card reaches the icon.
  EXPECT_EQ(driver.Sounds(), (std::vector<std::string>{std::to_string(cut) + " peel",
                                                       std::to_string(landed) + " collect"}));
  EXPECT_NEAR(static_cast<double>(landed - cut), kPeelFrames + kFlightFrames, 2);

  // The next level hides it by its turned peel part, as every cut-out.
  LevelManager::instance->ResetColliders();
  EXPECT_FALSE(picture->gameObject()->activeSelf());
}

// With more cut-outs in the air than flights, the one that left first ends at once: its
// picture is gone and its tick shown.
TEST(CutOutFlightTest, MoreCutOutsThanFlightsEndTheOldestAtOnce) {
  SceneDriver driver;
  driver.Frames(1);
  GameplayWindow& hud = *UIManager::instance->gameplayWindow;
  ASSERT_EQ(hud.flights.size(), static_cast<size_t>(tuning::kCutOutFlights));
  engine::Transform& page = driver.Page(0);
  ASSERT_GT(page.childCount(), tuning::kCutOutFlights);
  std::vector<engine::GameObject*> pictures;
  for (int i = 0; i <= tuning::kCutOutFlights; ++i) {
    pictures.push_back(page.GetChild(i)->gameObject());
    hud.CollectCutOut(*pictures.back()->GetComponent<Sticker>(), -1);
    driver.Frames(1);
  }
  EXPECT_FALSE(pictures.front()->activeSelf()) << "the oldest has landed at once";
  for (size_t i = 1; i < pictures.size(); ++i)
    EXPECT_TRUE(pictures[i]->activeSelf()) << "still peeling: " << i;
  driver.Frames(kPeelFrames + kFlightFrames + 30);
  for (engine::GameObject* p : pictures) EXPECT_FALSE(p->activeSelf());
  EXPECT_EQ(Flying(hud), nullptr);
}

}  // namespace
}  // namespace game
