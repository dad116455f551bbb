/*
 * Steps an engine one fixed frame at a time and checks what the Helper routines leave on
 * transforms, sliders, images and labels between frames. The fixture supplies the engine, a target
 * object and a host component; starting a routine on the host runs it up to its first wait inside
 * the call, so a test can see the start value before any frame passes. Frame counts follow from
 * steps of 1/60 s, which makes half a second 30 frames. The remaining tests call the number
 * formatting and the plain vector, percentage and number-drawing functions directly.
 */
#include "game/effects/Helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/main/Engine.h"
#include "engine/render/Camera.h"
#include "game/effects/NumberFormat.h"

namespace game {
namespace {

// An empty component, needed only because a routine has to be started on one.
class Host : public ComponentOf<Host> {};

class HelperTest : public ::testing::Test {
 protected:
  HelperTest() {
    object = GameObject::Create("target");
    host = object->AddComponent<Host>();
    Frames(1);  // routines start inside a frame, as in play, where the frame time is 1/60 s
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Engine::kFixedStep);
  }

  // The engine is a member, so it is built before the constructor body creates the object and
  // outlives every test body.
  Engine engine;
  GameObject* object;
  Host* host;
};

// The distance of 6 over 6 frames makes each frame worth one unit, so the expected positions can
// be read off directly.
TEST_F(HelperTest, TweenShowsTheStartFirstAndEndsExactlyOnTheTarget) {
  object->transform()->SetPosition({0, 0, 0});
  Coroutine tween = host->StartCoroutine(Helper::IEMove(object, {6, 0, 0}, 0.1f));
  EXPECT_EQ(object->transform()->position().x, 0) << "t = 0 inside the starting call";
  std::vector<float> xs;
  while (!tween.done()) {
    Frames(1);
    xs.push_back(object->transform()->position().x);
  }
  ASSERT_EQ(xs.size(), 6u) << "6 frames of 1/60 s reach 0.1 s";
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);
  for (float x : xs) EXPECT_LE(x, 6.0f) << "never overshoots";
  // Compared without tolerance: a sum of 1/60 s steps need not hit 0.1 s exactly, so the last
  // write has to be the target itself.
  EXPECT_EQ(xs.back(), 6.0f);
  EXPECT_NEAR(xs[0], 1.0f, 1e-4) << "the second step is t = 1/6";
}

// No frame is stepped here, so both routines must finish within StartCoroutine and must not divide
// by the duration on the way.
TEST_F(HelperTest, TweensOfZeroOrNegativeDurationSetTheTargetInsideTheCall) {
  auto* slider = object->AddComponent<Slider>();
  slider->SetMaxValue(10);
  for (float duration : {0.0f, -1.0f}) {
    Coroutine c1 = host->StartCoroutine(Helper::IEScale(object, {3, 3, 3}, duration));
    Coroutine c2 = host->StartCoroutine(Helper::IEMoveSliderValue(slider, 4, duration));
    EXPECT_TRUE(c1.done() && c2.done());
    EXPECT_EQ(object->transform()->localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(slider->value(), 4);
  }
}

// There is no shortcut when start and target are equal. Code that waits for the tween can count on
// its length: 0.5 s is still running after 29 frames and over after 30.
TEST_F(HelperTest, TweenToTheCurrentValueStillTakesTheWholeDuration) {
  Coroutine tween = host->StartCoroutine(Helper::IEScale(object, Vector3::one(), 0.5f));
  Frames(29);
  EXPECT_FALSE(tween.done());
  Frames(1);
  EXPECT_TRUE(tween.done());
  EXPECT_EQ(object->transform()->localScale(), Vector3::one());
}

// The target of 10 lies beyond the maximum of 3. The tween takes 12 frames, so after 30 the value
// is the final one.
TEST_F(HelperTest, SliderTweenKeepsTheSlidersClamping) {
  auto* slider = object->AddComponent<Slider>();
  slider->SetMaxValue(3);
  host->StartCoroutine(Helper::IEMoveSliderValue(slider, 10, 0.2f));
  Frames(30);
  EXPECT_EQ(slider->value(), 3);
}

// The start colour is white whatever the image had before, here red.
TEST_F(HelperTest, FadeOutTurnsTheImageWhiteThenFadesToTransparentBlack) {
  auto* image = object->AddComponent<Image>();
  image->color = {1, 0, 0, 1};
  Coroutine fade = host->StartCoroutine(Helper::IEFade(image, true, 0.5f));
  EXPECT_EQ(image->color, Color::white());
  Frames(15);
  // 15 of 30 frames is t = 0.5. One frame is worth 1/30, about 0.033, so the tolerance of 0.02
  // also catches a fade that is a single frame off.
  EXPECT_NEAR(image->color.r, 0.5f, 0.02f);
  EXPECT_NEAR(image->color.a, 0.5f, 0.02f) << "colour and alpha change together";
  Frames(15);
  EXPECT_TRUE(fade.done());
  EXPECT_EQ(image->color, Color::clear());

  auto* sprite = object->AddComponent<SpriteRenderer>();
  // The opposite direction ends on white, and a zero duration gets there inside the call; sprites
  // are accepted as well as images.
  host->StartCoroutine(Helper::IEFade(sprite, false, 0));
  EXPECT_EQ(sprite->color, Color::white());
}

TEST_F(HelperTest, MoveRotateInterpolatesBothWithOneT) {
  Quaternion target = Quaternion::Euler(0, 90, 0);
  Coroutine tween = host->StartCoroutine(Helper::IEMoveRotate(object, {2, 0, 0}, target, 0.5f));
  Frames(15);
  // Halfway means x = 1 and 45 degrees. A frame is worth about 0.067 units and 3 degrees, more
  // than either tolerance, so the two cannot drift apart by a frame.
  EXPECT_NEAR(object->transform()->position().x, 1, 0.05f);
  EXPECT_NEAR(object->transform()->eulerAngles().y, 45, 2.0f);
  Frames(15);
  EXPECT_TRUE(tween.done());
  EXPECT_NEAR(object->transform()->eulerAngles().y, 90, 1e-3f);
}

// With a duration of 1 s the zero seen right after the call can only be the given start, written
// over the 9.
TEST_F(HelperTest, ScaleFromToIgnoresTheCurrentScale) {
  object->transform()->SetLocalScale({9, 9, 9});
  host->StartCoroutine(Helper::IEScale(object, Vector3{0, 0, 0}, Vector3{2, 2, 2}, 1.0f));
  EXPECT_EQ(object->transform()->localScale(), Vector3::zero());
}

// The routine runs on the host, which stays alive, so it has to end because its target is gone.
// Two frames are far fewer than the 60 the tween would take.
TEST_F(HelperTest, TweenEndsWhenItsTargetIsDestroyed) {
  GameObject* other = GameObject::Create("other");
  host->StartCoroutine(Helper::IEMove(other, {5, 0, 0}, 1.0f));
  Destroy(other);
  Frames(2);
  EXPECT_EQ(engine.routines().liveCount(), 0);
}

TEST_F(HelperTest, IncrementTextValueCountsInRoundedWholeNumbers) {
  auto* text = object->AddComponent<Text>();
  Coroutine count = host->StartCoroutine(Helper::IEIncrementTextValue(text, 0, 100, 1.0f));
  EXPECT_EQ(text->text, "0");
  std::vector<int> shown;
  while (!count.done()) {
    Frames(1);
    shown.push_back(std::stoi(text->text));
  }
  EXPECT_EQ(shown.back(), 100);
  // A frame adds about 1.67 before rounding; the count may advance by 1 or 2 but must not step
  // back.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
  EXPECT_GT(shown.size(), 50u);

  host->StartCoroutine(Helper::IEIncrementTextValue(text, 0, 100, 0));
  EXPECT_EQ(text->text, "100");
}

// A float cannot hold 123456789, the nearest being 123456792, so both ends must be written from
// the integers. The first count also runs downwards.
TEST_F(HelperTest, IncrementTextValueWritesItsEndsExactly) {
  auto* text = object->AddComponent<Text>();
  Coroutine count = host->StartCoroutine(Helper::IEIncrementTextValue(text, 123456789, 2, 0.1f));
  EXPECT_EQ(text->text, "123456789") << "no float in between";
  while (!count.done()) Frames(1);
  EXPECT_EQ(text->text, "2");
  host->StartCoroutine(Helper::IEIncrementTextValue(text, 0, 123456789, 0));
  EXPECT_EQ(text->text, "123456789");
}

// The delay of 0.5 s is 30 frames: the 29th still shows the old text and the 30th shows the start
// value, 5.
TEST_F(HelperTest, DelayedIncrementLeavesTheLabelAloneDuringTheDelay) {
  auto* text = object->AddComponent<Text>();
  text->text = "untouched";
  host->StartCoroutine(Helper::IEIncrementTextValue(text, 5, 6, 0.1f, 0.5f));
  Frames(29);
  EXPECT_EQ(text->text, "untouched");
  Frames(1);
  EXPECT_EQ(text->text, "5");
}

// 2.5 tells this rule from rounding halves to even, which would give 2. The -0.4 case demands a
// plain 0 without a minus sign.
TEST(NumberFormatTest, WholeNumbersRoundHalvesAwayFromZero) {
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {Case{0.5f, "1"}, Case{1.5f, "2"}, Case{2.5f, "3"}, Case{-0.5f, "-1"},
                 Case{-2.5f, "-3"}, Case{49.4f, "49"}, Case{-0.4f, "0"}, Case{100, "100"}}) {
    EXPECT_EQ(FormatWhole(c.value), c.text) << c.value;
  }
}

// Shortest means the fewest digits that read back as the same float. 123456789.0f is held as
// 123456792, for which 12345679 and a filling zero are enough. The cases 10, 20, 100 and -30 make
// sure that zeros before the point are not trimmed.
TEST(NumberFormatTest, GeneralFormatIsShortestAndDropsThePointOfWholeNumbers) {
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {Case{0, "0"}, Case{4, "4"}, Case{0.5f, "0.5"}, Case{0.1f, "0.1"}, Case{-3, "-3"},
                 Case{2.25f, "2.25"}, Case{1.0f / 3, "0.33333334"}, Case{10, "10"}, Case{20, "20"},
                 Case{100, "100"}, Case{-30, "-30"}, Case{1000, "1000"}, Case{1e9f, "1000000000"},
                 Case{123456789.0f, "123456790"}, Case{250.5f, "250.5"}, Case{1e20f, "1e+20"}}) {
    EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
  }
}

// Each unit is followed by one frame and then the delay of 3 frames, so b appears on the fourth
// frame, and by the eighth the routine is over.
TEST_F(HelperTest, TextWriterTypesOneUnitPerFramePlusDelay) {
  auto* text = object->AddComponent<Text>();
  text->text = "old";
  Coroutine typing = host->StartCoroutine(Helper::IETextWriter(text, "ab", 0.05f));
  EXPECT_EQ(text->text, "a") << "the label is cleared, the first unit appears at once";
  Frames(1);
  EXPECT_EQ(text->text, "a");
  Frames(3);
  EXPECT_EQ(text->text, "ab") << "one frame, then 0.05 s (3 frames)";
  Frames(4);
  EXPECT_TRUE(typing.done());

  // The label still holds ab here, so an empty text must clear it before the routine ends within
  // the call.
  Coroutine empty = host->StartCoroutine(Helper::IETextWriter(text, "", 0.05f));
  EXPECT_TRUE(empty.done());
  EXPECT_EQ(text->text, "");
}

// The text is typed in UTF-16 units. The four bytes in the middle are one character above U+FFFF,
// which takes two units and therefore two frames, and half of it cannot be shown as UTF-8.
TEST_F(HelperTest, TextWriterKeepsWhatOthersAppendAndTypesAstralCharactersInTwoSteps) {
  auto* text = object->AddComponent<Text>();
  host->StartCoroutine(Helper::IETextWriter(text, "x\xF0\x9F\x98\x80y", 0));
  // The writer appends to what the label holds at that moment. If it wrote back a copy of its own,
  // this mark would vanish on a later frame.
  text->text += "!";
  Frames(1);
  EXPECT_EQ(text->text, "x!") << "first half of the pair shows nothing yet";
  Frames(1);
  EXPECT_EQ(text->text, "x!\xF0\x9F\x98\x80");
  Frames(1);
  EXPECT_EQ(text->text, "x!\xF0\x9F\x98\x80y");
}

TEST_F(HelperTest, ChangeActiveStateWaitsThenSets) {
  GameObject* other = GameObject::Create("other");
  host->StartCoroutine(Helper::IEChangeActiveState(other, false, 0.5f));
  Frames(29);
  EXPECT_TRUE(other->activeSelf());
  Frames(1);
  EXPECT_FALSE(other->activeSelf());
}

TEST_F(HelperTest, CameraVibrateMakesSevenOffsetsAroundTheCentreAndStaysAtTheLast) {
  GameObject* cameraObject = GameObject::Create("camera");
  // CameraVibrate is given no camera, so the test marks this one with the main camera tag.
  cameraObject->tag = Camera::kMainCameraTag;
  cameraObject->AddComponent<Camera>();
  cameraObject->transform()->SetLocalPosition({1, 2, -10});
  Coroutine shake = host->StartCoroutine(Helper::CameraVibrate());
  // The first offset is applied inside the starting call. It is recorded here, and the loop then
  // adds only changes, because an offset may last several frames.
  std::vector<Vector3> offsets{cameraObject->transform()->localPosition()};
  while (!shake.done()) {
    Frames(1);
    if (!(cameraObject->transform()->localPosition() == offsets.back()))
      offsets.push_back(cameraObject->transform()->localPosition());
  }
  EXPECT_EQ(offsets.size(), 7u);
  for (Vector3 p : offsets) {
    // The extra 1e-6 allows for rounding when the centre is added and subtracted again.
    EXPECT_LE(std::fabs(p.x - 1), 0.2f + 1e-6f);
    EXPECT_LE(std::fabs(p.y - 2), 0.2f + 1e-6f);
    EXPECT_EQ(p.z, -10);
  }
  EXPECT_FALSE(cameraObject->transform()->localPosition() == (Vector3{1, 2, -10}));

  // A second shake centres on where the first one left the camera.
  Vector3 lastOffset = cameraObject->transform()->localPosition();
  host->StartCoroutine(Helper::CameraVibrate());
  Vector3 p = cameraObject->transform()->localPosition();
  EXPECT_LE(std::fabs(p.x - lastOffset.x), 0.2f + 1e-6f);
  EXPECT_LE(std::fabs(p.y - lastOffset.y), 0.2f + 1e-6f);
}

TEST_F(HelperTest, ShakeSwingsBothWaysDyingAwayAndEndsWhereItBegan) {
  const Vector3 home{1, 2, 3};
  object->transform()->SetLocalPosition(home);
  Coroutine shake = host->StartCoroutine(Helper::IEShake(object, {0.5f, 0, 0}, 0.5f, 2));
  std::vector<float> offsets;
  while (!shake.done()) {
    Frames(1);
    offsets.push_back(object->transform()->localPosition().x - home.x);
    EXPECT_EQ(object->transform()->localPosition().y, home.y) << "only along the offset";
  }
  ASSERT_EQ(offsets.size(), 30u) << "half a second of frames";
  // The last frame must write the saved position itself; a swing that had merely faded would leave
  // a small remainder.
  EXPECT_EQ(object->transform()->localPosition(), home) << "exactly home";
  float out = *std::max_element(offsets.begin(), offsets.end());
  float back = *std::min_element(offsets.begin(), offsets.end());
  EXPECT_GT(out, 0.3f);
  EXPECT_LE(out, 0.5f);
  EXPECT_LT(back, -0.15f) << "it swings the other way too";
  // The last entry is exactly home, so the one before it shows whether the swing really died down
  // or was cut off while still wide.
  EXPECT_LT(std::fabs(offsets[offsets.size() - 2]), 0.05f) << "and dies away";
}

// The flags stand for x, y and z. The second component goes to y if that flag is set, otherwise to
// z if that one is, so with all three set z stays 0.
TEST(HelperPlainTest, Vectors) {
  EXPECT_EQ(Helper::GetVector3(1, 2, 3), (Vector3{1, 2, 3}));
  EXPECT_EQ(Helper::GetVectorY(4), (Vector3{0, 4, 0}));
  Vector2 v{1, 2};
  EXPECT_EQ(Helper::GetVector3FromVector2(v, true, true, true), (Vector3{1, 2, 0}));
  EXPECT_EQ(Helper::GetVector3FromVector2(v, true, false, true), (Vector3{1, 0, 2}));
  EXPECT_EQ(Helper::GetVector3FromVector2(v, false, true, true), (Vector3{0, 1, 2}));
  EXPECT_EQ(Helper::GetVector3FromVector2(v, false, false, true), Vector3::zero());
}

// The first function gives a share of the range, (15 - 10) / (20 - 10) = 0.5, and is not limited:
// 5 gives -0.5. The second is scaled to 100.
TEST(HelperPlainTest, Percentages) {
  EXPECT_EQ(Helper::GetPercentFromRange(15, 10, 20), 0.5f);
  EXPECT_EQ(Helper::GetPercentFromRange(20, 10, 20), 1.0f);
  EXPECT_LT(Helper::GetPercentFromRange(5, 10, 20), 0.0f);
  // Equal ends divide -5 by 0, and the infinite result is passed on to the caller.
  EXPECT_FALSE(std::isfinite(Helper::GetPercentFromRange(5, 10, 10)));
  EXPECT_EQ(Helper::GetPercent(25, 50), 50.0f);
}

TEST(HelperPlainTest, NonRepeatedNumbersNeverRepeatAndNeverHang) {
  Engine engine;
  std::vector<int> list{0, 2};
  // The upper end is excluded: with 0 and 2 taken, 1 is the only number left below 3. The draw is
  // also appended to the list.
  EXPECT_EQ(Helper::GetNonRepeatedNumber(list, 0, 3), 1);
  EXPECT_EQ(list, (std::vector<int>{0, 2, 1}));

  std::vector<int> drawn;
  // Ten draws from ten numbers leave a single choice at the end, which must still be found.
  for (int i = 0; i < 10; ++i) Helper::GetNonRepeatedNumber(drawn, 0, 10);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  int again = Helper::GetNonRepeatedNumber(drawn, 0, 10);
  EXPECT_EQ(drawn, (std::vector<int>{again})) << "an exhausted range starts over";
  std::vector<int> empty;
  // An empty range returns its lower end, and does so again although 4 may already be in the list.
  EXPECT_EQ(Helper::GetNonRepeatedNumber(empty, 4, 4), 4);
  EXPECT_EQ(Helper::GetNonRepeatedNumber(empty, 4, 4), 4);
}

}  // namespace
}  // namespace game
