// The touch service turns raw pointer events into touch-start, touch-down, touch-up and
// swipe-end events with the gesture record: what each frame raises, what is picked, what is a
// swipe, and the one-finger rule. Every event comes from raw pointer events pushed through
// the real service and delivered by Engine::Step.

#include "engine/input/TouchService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/engine/input/TouchScene.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
using testing::Frames;
using testing::MakeBox;
using testing::ScreenOf;

class TouchServiceTest : public ::testing::Test {
 protected:
  TouchServiceTest() : camera(testing::MakeMainCamera()), journal(engine.touches()) {}

  void Down(Vector2 at, int finger = 0) {
    engine.touches().PushPointer(PointerPhase::Down, finger, at);
  }
  void Move(Vector2 at, int finger = 0) {
    engine.touches().PushPointer(PointerPhase::Move, finger, at);
  }
  void Up(Vector2 at, int finger = 0) {
    engine.touches().PushPointer(PointerPhase::Up, finger, at);
  }
  // Delivers one frame and returns its events.
  Lines Frame() {
    engine.Step(Engine::kFixedStep);
    return journal.Take();
  }

  Engine engine;
  Camera* camera;
  testing::TouchJournal journal;
  const Vector2 kCentre{540, 960};
};

TEST_F(TouchServiceTest, ATapInOneFrameStartsIsDownOnceAndEnds) {
  Down(kCentre);
  Up(kCentre);
  EXPECT_EQ(Frame(), (Lines{"start -", "down -", "up -"}));
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(TouchServiceTest, AHeldFingerIsDownInEveryFrameFromTheFirstToTheLast) {
  Down(kCentre);
  EXPECT_EQ(Frame(), (Lines{"start -", "down -"}));
  EXPECT_TRUE(engine.touches().fingerDown());
  EXPECT_EQ(Frame(), (Lines{"down -"}));  // held still
  Move({550, 960});
  Move({560, 960});
  EXPECT_EQ(Frame(), (Lines{"down -"}));  // moved twice, one touch-down at the latest place
  EXPECT_EQ(journal.Take(), Lines{});
  Up({570, 960});
  engine.Step(Engine::kFixedStep);
  ASSERT_EQ(journal.lines, (Lines{"down -", "up -"}));
  EXPECT_EQ(journal.gestures[0].position, (Vector2{570, 960}));  // down at the release point
  EXPECT_FALSE(engine.touches().fingerDown());
  journal.Take();
  EXPECT_EQ(Frame(), Lines{});
}

TEST_F(TouchServiceTest, TheRecordCarriesStartDeltaAndFinger) {
  Down({100, 200}, 3);
  Frame();
  Move({130, 240}, 3);
  engine.Step(Engine::kFixedStep);
  ASSERT_EQ(journal.gestures.size(), 1u);
  const Gesture& g = journal.gestures[0];
  EXPECT_EQ(g.fingerIndex, 3);
  EXPECT_EQ(g.startPosition, (Vector2{100, 200}));
  EXPECT_EQ(g.position, (Vector2{130, 240}));
  EXPECT_EQ(g.deltaPosition, (Vector2{30, 40}));
  EXPECT_EQ(g.swipeVector, (Vector2{30, 40}));
  EXPECT_FLOAT_EQ(g.swipeLength, 50);
  EXPECT_EQ(g.swipe, SwipeDirection::None);  // not beyond the 50 pixel threshold
  EXPECT_EQ(g.camera, camera);
}

TEST_F(TouchServiceTest, ATouchPicksTheObjectItBeganOnForTheWholeDrag) {
  MakeBox("Sticker", {0, 0, 0});
  MakeBox("Other", {4, 0, 0});
  Down(ScreenOf({0, 0, 0}));
  EXPECT_EQ(Frame(), (Lines{"start Sticker", "down Sticker"}));
  Move(ScreenOf({4, 0, 0}));  // over another object now
  EXPECT_EQ(Frame(), (Lines{"down Sticker"}));
  Move(ScreenOf({8, 0, 0}));  // over nothing
  EXPECT_EQ(Frame(), (Lines{"down Sticker"}));
}

struct ReleaseCase {
  const char* what;
  Vector3 releaseOver;
  const char* picked;
};

TEST_F(TouchServiceTest, TheReleasePicksWhatIsUnderTheFingerThen) {
  MakeBox("Sticker", {0, 0, 0});
  MakeBox("Other", {4, 0, 0});
  const ReleaseCase cases[] = {
      {"back on the start object", {0.5f, 0.5f, 0}, "up Sticker"},
      {"on another object", {4, 0, 0}, "up Other"},
      {"over nothing", {8, 0, 0}, "up -"},
  };
  for (const ReleaseCase& c : cases) {
    Down(ScreenOf({0, 0, 0}));
    Move(ScreenOf({2, 3, 0}));
    Frame();
    Up(ScreenOf(c.releaseOver));
    Lines lines = Frame();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.picked) << c.what;
  }
}

TEST_F(TouchServiceTest, TheStartObjectStaysPickedAtReleaseEvenBehindANearerOne) {
  MakeBox("Sticker", {0, 0, 0});
  MakeBox("Tray", {0, 3, -3});  // nearer the camera, beside the sticker
  Down(ScreenOf({0, 0, 0}));
  Frame();
  // The sticker follows the finger into the tray's place, behind the tray.
  GameObject* sticker = engine.scene().Find("Sticker");
  sticker->transform()->SetPosition({0, 3, 0});
  Up(ScreenOf({0, 3, 0}));
  EXPECT_EQ(Frame(), (Lines{"down Sticker", "up Sticker"}));
  Down(ScreenOf({0, 3, 0}));  // a new touch there begins on the tray
  EXPECT_EQ(Frame(), (Lines{"start Tray", "down Tray"}));
}

TEST_F(TouchServiceTest, AStickerDraggedUnderTheFingerIsStillPickedWhenReleasedMidMove) {
  GameObject* sticker = MakeBox("Sticker", {0, 0, -2})->gameObject();
  engine.touches().onTouchDown.Subscribe([&](const Gesture& g) {
    if (g.pickedObject == sticker) sticker->transform()->SetPosition(g.GetTouchToWorldPoint(8));
  });
  Down(ScreenOf({0, 0, -2}));
  Frame();
  // Moved far and lifted within one frame: the last touch-down brings the sticker along first.
  Vector2 release{900, 300};
  Move({700, 500});
  Up(release);
  EXPECT_EQ(Frame(), (Lines{"down Sticker", "up Sticker"}));
  Vector3 expected = camera->ScreenToWorldPoint({release.x, release.y, 8});
  EXPECT_NEAR(Vector3::Distance(sticker->transform()->position(), expected), 0, 1e-4f);
}

TEST_F(TouchServiceTest, APickedObjectThatIsDestroyedOrHiddenMidDragReadsAsNone) {
  GameObject* sticker = MakeBox("Sticker", {0, 0, 0})->gameObject();
  GameObject* card = MakeBox("Card", {4, 0, 0})->gameObject();
  Down(ScreenOf({0, 0, 0}));
  Frame();
  Destroy(sticker);
  EXPECT_EQ(Frame(), (Lines{"down Sticker"}));  // destroyed at the end of that frame
  EXPECT_EQ(Frame(), (Lines{"down -"}));
  Up(ScreenOf({0, 0, 0}));
  EXPECT_EQ(Frame(), (Lines{"down -", "up -"}));

  Down(ScreenOf({4, 0, 0}));
  Frame();
  card->SetActive(false);
  EXPECT_EQ(Frame(), (Lines{"down -"}));
}

TEST_F(TouchServiceTest, OnlyEnabledCollidersOfActiveObjectsArePicked) {
  BoxCollider* front = MakeBox("Front", {0, 0, 0});
  MakeBox("Back", {0, 0, 3});
  front->SetEnabled(false);
  Down(kCentre);
  Up(kCentre);
  EXPECT_EQ(Frame(), (Lines{"start Back", "down Back", "up Back"}));
  front->SetEnabled(true);
  Down(kCentre);
  Up(kCentre);
  EXPECT_EQ(Frame(), (Lines{"start Front", "down Front", "up Front"}));
}

TEST_F(TouchServiceTest, ALongReleaseIsASwipeInItsDirection) {
  Down({800, 1000});
  Frame();
  Move({500, 1010});
  Frame();
  Up({300, 1020});
  EXPECT_EQ(Frame(), (Lines{"down -", "up -", "swipe Left"}));
  Down({300, 300});
  Up({700, 700});
  EXPECT_EQ(Frame(), (Lines{"start -", "down -", "up -", "swipe UpRight"}));
}

TEST_F(TouchServiceTest, AShortOrReturningMovementIsNoSwipe) {
  Down({500, 500});
  Up({549, 500});
  EXPECT_EQ(Frame(), (Lines{"start -", "down -", "up -"}));
  // Far out and back again: only where it ends counts.
  Down({500, 500});
  Move({100, 500});
  Frame();
  Up({510, 505});
  EXPECT_EQ(Frame(), (Lines{"down -", "up -"}));
  engine.touches().settings.swipeThreshold = 5.0f / 1920;
  Down({500, 500});
  Up({510, 502});
  EXPECT_EQ(Frame(), (Lines{"start -", "down -", "up -", "swipe Right"}));
}

// The threshold is a share of the screen's height: the same flick of the finger is a swipe on
// a small window and on a dense phone screen alike, and so is the same short movement not.
TEST_F(TouchServiceTest, TheSwipeThresholdIsAShareOfTheScreen) {
  struct Case {
    int width, height;
    float pixels;  // moved from the start to the release
    bool swipe;
  };
  for (const Case& c :
       {Case{1080, 1920, 45, false}, Case{1080, 1920, 55, true}, Case{540, 960, 23, false},
        Case{540, 960, 28, true}, Case{1920, 1080, 25, false}, Case{1920, 1080, 31, true}}) {
    engine.screen() = {c.width, c.height};
    Vector2 from{static_cast<float>(c.width) * 0.5f, static_cast<float>(c.height) * 0.5f};
    Down(from);
    Up(from + Vector2{c.pixels, 0});
    Lines tap{"start -", "down -", "up -"};
    Lines swipe{"start -", "down -", "up -", "swipe Right"};
    EXPECT_EQ(Frame(), c.swipe ? swipe : tap) << c.width << " x " << c.height << ", " << c.pixels;
  }
}

TEST_F(TouchServiceTest, ADragOfAPickableObjectIsNoSwipeUnlessTheSettingSaysSo) {
  MakeBox("Sticker", {0, 0, 0});
  Vector2 on = ScreenOf({0, 0, 0});
  Down(on);
  Up(on + Vector2{-400, 0});
  EXPECT_EQ(Frame(), (Lines{"start Sticker", "down Sticker", "up -"}));
  // Beginning beside it and ending on it is a swipe.
  Down(on + Vector2{-400, 0});
  Up(on);
  EXPECT_EQ(Frame(), (Lines{"start -", "down -", "up Sticker", "swipe Right"}));
  engine.touches().settings.swipeOnPickedObject = true;
  Down(on);
  Up(on + Vector2{-400, 0});
  EXPECT_EQ(Frame(), (Lines{"start Sticker", "down Sticker", "up -", "swipe Left"}));
}

TEST_F(TouchServiceTest, ASecondFingerIsIgnoredUntilItLifts) {
  MakeBox("Sticker", {0, 0, 0});
  Down({100, 100}, 0);
  EXPECT_EQ(Frame(), (Lines{"start -", "down -"}));
  Down(ScreenOf({0, 0, 0}), 1);
  Move({900, 900}, 1);
  EXPECT_EQ(Frame(), (Lines{"down -"}));
  EXPECT_EQ(engine.touches().fingerPosition(), (Vector2{100, 100}));
  Up({100, 100}, 0);
  EXPECT_EQ(Frame(), (Lines{"down -", "up -"}));
  // The second finger is still down, but it began while the first was held.
  Move({800, 800}, 1);
  Up({800, 800}, 1);
  EXPECT_EQ(Frame(), Lines{});
  EXPECT_FALSE(engine.touches().fingerDown());
  Down(ScreenOf({0, 0, 0}), 1);
  EXPECT_EQ(Frame(), (Lines{"start Sticker", "down Sticker"}));
  Up({0, 0}, 0);  // a finger that is not down
  EXPECT_EQ(Frame(), (Lines{"down Sticker"}));
}

TEST_F(TouchServiceTest, AFingerLiftedAndPressedAgainInOneFrameIsTwoTouches) {
  Down({100, 100});
  Frame();
  Up({100, 100});
  Down({600, 600});
  engine.Step(Engine::kFixedStep);
  ASSERT_EQ(journal.lines, (Lines{"down -", "up -", "start -", "down -"}));
  EXPECT_EQ(journal.gestures[3].startPosition, (Vector2{600, 600}));
}

TEST_F(TouchServiceTest, PointerEventsPushedByAHandlerWaitForTheNextFrame) {
  engine.touches().onTouchStart.Subscribe([&](const Gesture& g) {
    engine.touches().PushPointer(PointerPhase::Up, g.fingerIndex, g.position);
  });
  Down(kCentre);
  EXPECT_EQ(Frame(), (Lines{"start -", "down -"}));
  EXPECT_EQ(Frame(), (Lines{"down -", "up -"}));
}

TEST_F(TouchServiceTest, TouchEventsRunAfterStartAndBeforeUpdate) {
  struct Probe : ComponentOf<Probe> {
    Lines* lines = nullptr;
    void Start() override { lines->push_back("Start"); }
    void Update() override { lines->push_back("Update"); }
  };
  Lines order;
  GameObject::Create("Probe")->AddComponent<Probe>()->lines = &order;
  engine.touches().onTouchStart.Subscribe([&](const Gesture&) { order.push_back("touch"); });
  Down(kCentre);
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(order, (Lines{"Start", "touch", "Update"}));
}

TEST_F(TouchServiceTest, TheTouchPointInTheWorldIsTheMainCamerasProjection) {
  camera->transform()->SetPosition({1, 2, -12});
  camera->transform()->SetRotation(Quaternion::Euler(5, -10, 0));
  Down({300, 1400});
  engine.Step(Engine::kFixedStep);
  ASSERT_FALSE(journal.gestures.empty());
  Vector3 world = journal.gestures[0].GetTouchToWorldPoint(10);
  Vector3 expected = camera->ScreenToWorldPoint({300, 1400, 10});
  EXPECT_NEAR(Vector3::Distance(world, expected), 0, 1e-5f);
  Vector3 back = camera->WorldToScreenPoint(world);
  EXPECT_NEAR(back.x, 300, 1e-2f);
  EXPECT_NEAR(back.y, 1400, 1e-2f);
}

TEST_F(TouchServiceTest, WithoutAMainCameraNothingIsPickedAndTheWorldPointIsAnError) {
  MakeBox("Sticker", {0, 0, 0});
  std::vector<std::string> errors;
  engine.log().SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  camera->gameObject()->SetActive(false);
  Down(kCentre);
  engine.Step(Engine::kFixedStep);
  ASSERT_EQ(journal.lines, (Lines{"start -", "down -"}));
  EXPECT_EQ(journal.gestures[0].camera, nullptr);
  EXPECT_EQ(journal.gestures[0].GetTouchToWorldPoint(10), Vector3::zero());
  EXPECT_EQ(errors,
            (std::vector<std::string>{"GetTouchToWorldPoint: the scene has no main camera"}));
}

}  // namespace
}  // namespace engine
