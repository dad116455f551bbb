// A cut-out picture in the main scene: it peels, lies face down a moment, then its peel part
// fades out over half a second, by the "FadeOut" event at the end of its "Peel" clip.
#include <gtest/gtest.h>

#include "engine/render/MaterialPropertyBlock.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scene/SceneTuning.h"
#include "game/scrapbook/Sticker.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

float AlphaOf(const Sticker& sticker) {
  engine::MaterialPropertyBlock block;
  sticker.SMRenderer->GetPropertyBlock(block);
  return block.HasFloat("_alpha") ? block.GetFloat("_alpha") : 1;
}

TEST(PeelFadeTest, ACutOutLiesFaceDownThenFadesOutInHalfASecond) {
  testing::SceneDriver driver;
  driver.Frames(1);
  engine::Transform* armed = nullptr;
  engine::Transform& page = driver.Page(0);
  for (int i = 0; i < page.childCount() && !armed; ++i)
    if (page.GetChild(i)->GetComponent<StickerBehaviour>()->armed()) armed = page.GetChild(i);
  ASSERT_NE(armed, nullptr);
  const Sticker& sticker = *armed->GetComponent<Sticker>();
  driver.Tap(driver.ScreenOf(*armed));  // released in the frame after the press

  const int restFrames = static_cast<int>((tuning::kPeelTime + tuning::kPeelRest) / kFrame);
  driver.Frames(restFrames - 2);
  EXPECT_EQ(AlphaOf(sticker), 1) << "still lying face down";
  driver.Frames(4);
  const float fading = AlphaOf(sticker);
  EXPECT_LT(fading, 1);
  EXPECT_GT(fading, 0.7f);
  driver.Frames(30);
  EXPECT_EQ(AlphaOf(sticker), 0) << "gone after half a second";
  for (const std::string& error : driver.errors)
    EXPECT_EQ(error.find("Animator"), std::string::npos) << "the event is answered: " << error;
}

}  // namespace
}  // namespace game
