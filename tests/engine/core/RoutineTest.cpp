/*
 * Exercises when a routine started on a component begins, resumes and ends, by stepping an engine
 * by hand and comparing what the routine wrote with what was expected. Each test hands a small
 * coroutine to StartCoroutine, which runs it up to its first wait inside the call; Frames then
 * gives it chances to resume. The coroutines report through pointers to locals of the test, as
 * step counts, frame numbers or journal lines, so those locals must live for as long as frames are
 * stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "tests/engine/core/LifecycleProbe.h"

namespace engine {
namespace {

using testing::Host;

// Each test drives its own engine at the fixed step, with one host object.
class RoutineTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so an Engine already exists when GameObject::Create,
  // which is given none, is called.
  RoutineTest() {
    object = GameObject::Create("host");
    host = object->AddComponent<Host>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Engine::kFixedStep);
  }
  uint64_t frame() { return engine.clock().frameCount; }

  Engine engine;
  GameObject* object;
  Host* host;
};

Routine SetThenWaitFrame(int* value) {
  *value = 1;
  co_await WaitForFrame();
  *value = 2;
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
  int value = 0;
  Coroutine running = host->StartCoroutine(SetThenWaitFrame(&value));
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(running.done());
  Frames(1);
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(running.done());
  // The finished routine is dropped in the frame it ends, with no further step needed.
  EXPECT_EQ(engine.routines().liveCount(), 0);
}

Routine NeverWaits(int* value) {
  *value = 7;
  co_return;
}

TEST_F(RoutineTest, RoutineThatNeverWaitsEndsInsideTheCall) {
  int value = 0;
  Coroutine running = host->StartCoroutine(NeverWaits(&value));
  EXPECT_EQ(value, 7);
  EXPECT_TRUE(running.done());
}

// The difference of the two entries is the length of the wait in frames. While the wait is still
// on there is only one entry, so tests assert a size of 2 before indexing.
Routine RecordFramesOfSeconds(float seconds, std::vector<uint64_t>* frames) {
  frames->push_back(Time::frameCount());
  co_await WaitForSeconds(seconds);
  frames->push_back(Time::frameCount());
}

// A wait of s seconds begun in frame N ends in the first later frame at which s seconds of
// game time have passed: at 60 fps, N + round-up(s * 60); no time at all is no wait.
TEST_F(RoutineTest, WaitForSecondsEndsOnTheRightFrame) {
  struct Case {
    float seconds;
    uint64_t frames;
  };
  // 0.02 s is 1.2 frames and rounds up to 2, while 1/60, 0.1 and 0.3 s are whole frames on paper,
  // so float error in the summed time must not cost them one more.
  for (Case c : {Case{0.0f, 0}, Case{-1.0f, 0}, Case{0.01f, 1}, Case{1.0f / 60, 1}, Case{0.02f, 2},
                 Case{0.1f, 6}, Case{0.25f, 15}, Case{0.3f, 18}, Case{0.5f, 30}, Case{2.5f, 150}}) {
    std::vector<uint64_t> frames;
    Frames(1);
    host->StartCoroutine(RecordFramesOfSeconds(c.seconds, &frames));
    // The three spare frames let a wait that ends late show up as a wrong count instead of a
    // missing entry.
    Frames(static_cast<int>(c.frames) + 3);
    ASSERT_EQ(frames.size(), 2u) << c.seconds;
    EXPECT_EQ(frames[1] - frames[0], c.frames) << "seconds " << c.seconds;
  }
}

TEST_F(RoutineTest, WaitForSecondsCountsScaledTime) {
  std::vector<uint64_t> frames;
  engine.clock().timeScale = 0.5f;
  host->StartCoroutine(RecordFramesOfSeconds(0.5f, &frames));
  Frames(70);
  ASSERT_EQ(frames.size(), 2u);
  // At half speed 0.5 s of game time takes 1 s of steps, which is 60 frames; counting unscaled
  // time would give 30.
  EXPECT_EQ(frames[1] - frames[0], 60u);
}

// The order of one frame: Update, then frame waits, then LateUpdate, then end-of-frame waits.
class OrderRecorder : public ComponentOf<OrderRecorder> {
 public:
  std::vector<std::string>* journal = nullptr;

 protected:
  void Update() override { journal->push_back("Update"); }
  void LateUpdate() override { journal->push_back("LateUpdate"); }
};

Routine FrameThenEnd(std::vector<std::string>* journal) {
  co_await WaitForFrame();
  journal->push_back("frame wait");
  co_await WaitForEndOfFrame();
  journal->push_back("end of frame");
  // This wait begins inside the end-of-frame pass, so it must hold until the next frame's pass and
  // not resume in the one now running.
  co_await WaitForEndOfFrame();
  journal->push_back("next end of frame");
}

TEST_F(RoutineTest, WaitsResumeAtTheirPassesOfTheFrame) {
  std::vector<std::string> journal;
  object->AddComponent<OrderRecorder>()->journal = &journal;
  Frames(1);
  // Drops what the recorder wrote in the warm-up frame, so the journal covers just the two frames
  // after the start.
  journal.clear();
  host->StartCoroutine(FrameThenEnd(&journal));
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Update", "frame wait", "LateUpdate", "end of frame",
                                               "Update", "LateUpdate", "next end of frame"}));
}

Routine CountUntil(const bool* flag, std::vector<uint64_t>* frames) {
  // Captures the pointer, not the bool, so a test can flip the flag while the routine waits.
  co_await WaitUntil([flag] { return *flag; });
  frames->push_back(Time::frameCount());
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrameFromTheNextFrame) {
  bool flag = true;
  std::vector<uint64_t> frames;
  Frames(1);
  uint64_t started = frame();
  host->StartCoroutine(CountUntil(&flag, &frames));
  EXPECT_TRUE(frames.empty()) << "a condition that already holds still waits for a frame";
  Frames(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], started + 1);

  flag = false;
  frames.clear();
  host->StartCoroutine(CountUntil(&flag, &frames));
  Frames(5);
  EXPECT_TRUE(frames.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(frames.size(), 1u);
}

// With frames at 0 the loop is skipped and the routine ends inside the call that starts it.
Routine Child(std::vector<std::string>* journal, int frames) {
  journal->push_back("child start");
  for (int i = 0; i < frames; ++i) co_await WaitForFrame();
  journal->push_back("child end " + std::to_string(Time::frameCount()));
}

// The child runs on the host passed in, which need not be the parent's own, so a test can stop one
// without the other.
Routine Parent(Behaviour* host, std::vector<std::string>* journal, int childFrames) {
  journal->push_back("parent start");
  co_await host->StartCoroutine(Child(journal, childFrames));
  journal->push_back("parent after child " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesInTheFrameItEnds) {
  std::vector<std::string> journal;
  Frames(1);
  host->StartCoroutine(Parent(host, &journal, 1));
  EXPECT_EQ(journal, (std::vector<std::string>{"parent start", "child start"}));
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"parent start", "child start", "child end 2",
                                               "parent after child 2"}));
}

TEST_F(RoutineTest, AwaitingARoutineThatEndsAtOnceDoesNotWait) {
  std::vector<std::string> journal;
  host->StartCoroutine(Parent(host, &journal, 0));
  EXPECT_EQ(journal.back(), "parent after child 0");
}

// Never ends by itself. It counts one step in the starting call and one per resume, so n frames
// make n + 1 steps.
Routine Forever(int* steps) {
  for (;;) {
    ++*steps;
    co_await WaitForFrame();
  }
}

TEST_F(RoutineTest, DeactivatingTheHostObjectEndsTheRoutineForGood) {
  int steps = 0;
  host->StartCoroutine(Forever(&steps));
  Frames(2);
  EXPECT_EQ(steps, 3);
  object->SetActive(false);
  Frames(2);
  object->SetActive(true);
  Frames(2);
  // Still 1 + 2 from before the deactivation: activating the object again does not revive the
  // routine.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(engine.routines().liveCount(), 0);
}

TEST_F(RoutineTest, DeactivatingAParentEndsTheRoutinesBelowIt) {
  GameObject* parent = GameObject::Create("parent");
  object->transform()->SetParent(parent->transform());
  int steps = 0;
  host->StartCoroutine(Forever(&steps));
  parent->SetActive(false);
  Frames(2);
  // The single step is from the starting call; the parent went inactive before any frame could
  // resume it.
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, DisablingTheHostComponentDoesNotStopIt) {
  int steps = 0;
  host->StartCoroutine(Forever(&steps));
  host->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, DestroyingTheHostEndsTheRoutineAtTheEndOfTheFrame) {
  int steps = 0;
  host->StartCoroutine(Forever(&steps));
  Destroy(host);
  Frames(3);
  // One step in the starting call and one in the first frame, at whose end the host goes; the
  // other two frames add nothing.
  EXPECT_EQ(steps, 2) << "the frame of the Destroy still runs the routine";
  EXPECT_EQ(engine.routines().liveCount(), 0);
}

Routine DeactivateOwnHost(GameObject* object, std::vector<std::string>* journal) {
  journal->push_back("before");
  co_await WaitForFrame();
  // Stops the routine from within itself. Its coroutine state has to stay alive until the next
  // co_await, because the following line still uses it.
  object->SetActive(false);
  journal->push_back("rest of the step still runs");
  co_await WaitForFrame();
  journal->push_back("never");
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnHostEndsAtItsNextWait) {
  std::vector<std::string> journal;
  host->StartCoroutine(DeactivateOwnHost(object, &journal));
  Frames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"before", "rest of the step still runs"}));
  EXPECT_EQ(engine.routines().liveCount(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothingAndSaysSo) {
  std::vector<std::string> errors;
  engine.log().SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  object->SetActive(false);
  int value = 0;
  Coroutine running = host->StartCoroutine(SetThenWaitFrame(&value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(running.done());
  ASSERT_EQ(errors.size(), 1u);
  // The error has to name the object, which the fixture called "host".
  EXPECT_NE(errors[0].find("host"), std::string::npos);
}

TEST_F(RoutineTest, WaiterOfAStoppedRoutineGoesOnInTheNextFrame) {
  GameObject* other = GameObject::Create("other");
  Host* otherHost = other->AddComponent<Host>();
  std::vector<std::string> journal;
  // The child would need 100 frames, so within this test it can end only by its own host going
  // inactive.
  host->StartCoroutine(Parent(otherHost, &journal, 100));
  Frames(1);
  other->SetActive(false);
  EXPECT_EQ(journal.size(), 2u) << "not resumed from inside SetActive";
  Frames(1);
  // SetActive was called after frame 1, so the waiting parent goes on in frame 2.
  EXPECT_EQ(journal.back(), "parent after child 2");
}

TEST_F(RoutineTest, ManyRoutinesOnOneHostAllStopTogether) {
  int steps = 0;
  for (int i = 0; i < 50; ++i) host->StartCoroutine(Forever(&steps));
  EXPECT_EQ(engine.routines().liveCount(), 50);
  object->SetActive(false);
  // The count falls to 0 within SetActive itself, before another frame is stepped.
  EXPECT_EQ(engine.routines().liveCount(), 0);
  Frames(1);
  EXPECT_EQ(steps, 50);
}

}  // namespace
}  // namespace engine
