/*
 * Drives a fade window by stepping an engine by hand, so that waits turn into exact frame counts.
 * Show(true) starts a timed fade with a mid-action halfway, while Show(false) and ShowDimBackdrop
 * put up the dim backdrop. The expected numbers rest on kFixedStep being a sixtieth of a second,
 * so 0.3 s is 18 frames. The fixture puts the window, its image and its animator on one object and
 * steps one frame before a test body starts.
 */
#include "game/ui/FadeWindow.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/ControllerBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"

namespace game {
namespace {

class FadeWindowTest : public ::testing::Test {
 protected:
  FadeWindowTest() {
    GameObject* object = GameObject::Create("Fade");
    fade = object->AddComponent<FadeWindow>();
    fade->image = object->AddComponent<Image>();
    auto controller = std::make_shared<AnimatorController>("Fade");
    controller->AddBool(Window::kIsShown);
    fade->anmtrWindow = object->AddComponent<Animator>();
    fade->anmtrWindow->SetController(controller);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Engine::kFixedStep);
  }

  Engine engine;
  FadeWindow* fade;
};

TEST_F(FadeWindowTest, MidActionRunsOnceAfterTheOneFrameWaitNeverInsideShow) {
  fade->fadeTime = 0;
  int runs = 0;
  fade->midAction = [&runs] { ++runs; };
  fade->Show(false);
  fade->Hide(true);
  EXPECT_EQ(runs, 0) << "Show(false) and Hide leave the mid-action alone";
  fade->Show(true);
  EXPECT_TRUE(fade->isShown());
  EXPECT_EQ(runs, 0) << "not inside Show(true), even with no fade time";
  Frames(1);
  EXPECT_EQ(runs, 1);
  Frames(30);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(fade->isShown()) << "a fade ends uncovered";
  fade->Show(true);
  Frames(30);
  EXPECT_EQ(runs, 1) << "the action was cleared after it ran";
}

TEST_F(FadeWindowTest, FadeRunsMidActionAfterHalfTheFadeTimeAndHidesAfterTheHold) {
  fade->fadeTime = 0.6f;
  fade->autoHideDelay = 0.25f;
  uint64_t ranAt = 0;
  fade->midAction = [&] { ranAt = engine.clock().frameCount; };
  uint64_t start = engine.clock().frameCount;
  fade->Show(true);
  // Even with the waits laid end to end, 1 + 18 frames to the mid-action, 15 for the 0.25 s delay
  // and 18 for the second half make 52, so 60 frames reach the end.
  Frames(60);
  EXPECT_EQ(ranAt, start + 1 + 18) << "one frame, then 0.3 s";
  EXPECT_FALSE(fade->isShown());
}

TEST_F(FadeWindowTest, AFadeIsHeardOnceAsItStartsAndABackdropIsSilent) {
  engine.audio().RecordStarts(true);
  fade->fadeSound = std::make_shared<const AudioClip>("fade", 100, std::vector<float>(10, 0.5f));
  fade->Show(false);
  fade->Hide(false);
  EXPECT_TRUE(engine.audio().started().empty()) << "the dim backdrop comes and goes silently";
  fade->Show(true);
  Frames(60);
  ASSERT_EQ(engine.audio().started().size(), 1u);
  EXPECT_EQ(engine.audio().started()[0].clip, "fade");
  // Show ran before the 60 steps, so taking 60 from the current count gives the frame of the call.
  EXPECT_EQ(engine.audio().started()[0].frame, engine.clock().frameCount - 60)
      << "in the frame the fade began, not when it uncovers";
}

// The tutorial may ask for its backdrop in a fade's mid-action: the fade keeps its colour to
// the end, then the backdrop shows; a hide before then forgets it.
TEST_F(FadeWindowTest, ABackdropAskedForDuringAFadeShowsWhenTheFadeEnds) {
  fade->fadeTime = 0.6f;
  fade->midAction = [this] { fade->ShowDimBackdrop(); };
  fade->SetFadeColor(Color::clear());
  fade->Show(true);
  // The mid-action runs at frame 1 + 18 = 19, so after 20 the backdrop has been asked for but the
  // fade is still uncovering.
  Frames(20);
  EXPECT_TRUE(fade->fading());
  EXPECT_EQ(fade->fadeColor(), Color::clear()) << "the fade runs on to black and back";
  Frames(60);
  EXPECT_FALSE(fade->fading());
  EXPECT_TRUE(fade->isShown());
  EXPECT_EQ(fade->fadeColor(), FadeWindow::kDimColor);

  fade->Hide(false);
  // Both must be set again: the action was cleared when it ran, and the colour is still the
  // backdrop's.
  fade->midAction = [this] { fade->ShowDimBackdrop(); };
  fade->SetFadeColor(Color::clear());
  fade->Show(true);
  Frames(20);
  fade->Hide(true);
  Frames(60);
  EXPECT_FALSE(fade->isShown()) << "hidden after it was asked for";
}

TEST_F(FadeWindowTest, ColourReadsBackAndATransparentColourCoversFully) {
  Color dim{0.14509805f, 0.13333334f, 0.3019608f, 0.5f};
  fade->SetFadeColor(dim);
  EXPECT_EQ(fade->fadeColor(), dim);
  // Opacity is the colour's alpha scaled by cover, 0.5 x 1 = 0.5 here. An alpha of 0 counts as 1,
  // so the clear colour gives 1.0 at full cover and 0.5 at half.
  fade->cover = 1;
  EXPECT_EQ(fade->overlayColor().a, 0.5f) << "the backdrop dims at half opacity";
  fade->SetFadeColor(Color::clear());
  EXPECT_EQ(fade->overlayColor().a, 1.0f) << "the fade's transparent black covers the screen";
  fade->cover = 0.5f;
  EXPECT_EQ(fade->overlayColor().a, 0.5f);
}

}  // namespace
}  // namespace game
