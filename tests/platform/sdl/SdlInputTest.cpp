// The desktop window's input: SDL mouse and touch events pushed through SDL's own event queue,
// taken by the window's input and delivered by the touch-gesture service. One press is one
// touch — one touch-start, a touch-down in every frame, one touch-up — never two, even with
// SDL's synthetic copies of the other kind in the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Gesture.h"
#include "engine/main/Engine.h"
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {
namespace {

constexpr int kWindowWidth = 540, kWindowHeight = 960;
// A high-DPI screen: twice as many pixels as window points.
const PointerSpace kSpace{kWindowWidth, kWindowHeight, 2 * kWindowWidth, 2 * kWindowHeight};

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch = 7, SDL_FingerID finger = 3) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The events of one frame, for each frame of a press.
using Press = std::vector<std::vector<SDL_Event>>;

// A press at window point (x, y), dragged 20 points right, four frames long.
Press MousePress(int x, int y) {
  return {{Mouse(SDL_MOUSEBUTTONDOWN, x, y)},
          {Mouse(SDL_MOUSEMOTION, x + 10, y)},
          {Mouse(SDL_MOUSEMOTION, x + 20, y)},
          {Mouse(SDL_MOUSEBUTTONUP, x + 20, y)}};
}

Press TouchPress(float x, float y) {
  return {{Finger(SDL_FINGERDOWN, x, y)},
          {Finger(SDL_FINGERMOTION, x + 0.02f, y)},
          {Finger(SDL_FINGERMOTION, x + 0.04f, y)},
          {Finger(SDL_FINGERUP, x + 0.04f, y)}};
}

// `press` with SDL's copy of each event as the other kind, as SDL makes them when its
// emulation is on: mouse events from touch carry SDL_TOUCH_MOUSEID, touch events from the
// mouse SDL_MOUSE_TOUCHID.
Press WithCopies(Press press) {
  for (std::vector<SDL_Event>& frame : press) {
    std::vector<SDL_Event> copies;
    for (const SDL_Event& e : frame) {
      switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
          copies.push_back(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, SDL_MOUSE_TOUCHID, 0));
          break;
        case SDL_MOUSEMOTION:
          copies.push_back(Finger(SDL_FINGERMOTION, 0.5f, 0.5f, SDL_MOUSE_TOUCHID, 0));
          break;
        case SDL_MOUSEBUTTONUP:
          copies.push_back(Finger(SDL_FINGERUP, 0.5f, 0.5f, SDL_MOUSE_TOUCHID, 0));
          break;
        case SDL_FINGERDOWN:
          copies.push_back(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
          break;
        case SDL_FINGERMOTION:
          copies.push_back(Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID));
          break;
        case SDL_FINGERUP:
          copies.push_back(Mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID));
          break;
      }
    }
    frame.insert(frame.end(), copies.begin(), copies.end());
  }
  return press;
}

struct Seen {
  int starts = 0, downs = 0, ups = 0;
  engine::Vector2 startedAt, endedAt;
};

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SdlInput::ConfigureHints();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine::TouchService& touches = engine.touches();
    touches.onTouchStart.Subscribe([this](const engine::Gesture& g) {
      ++seen.starts;
      seen.startedAt = g.position;
    });
    touches.onTouchDown.Subscribe([this](const engine::Gesture&) { ++seen.downs; });
    touches.onTouchUp.Subscribe([this](const engine::Gesture& g) {
      ++seen.ups;
      seen.endedAt = g.position;
    });
  }

  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // Each frame's events go through SDL's queue, then the frame is stepped.
  void Play(const Press& press) {
    for (const std::vector<SDL_Event>& frame : press) {
      for (SDL_Event e : frame) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      SDL_Event e;
      while (SDL_PollEvent(&e)) input.Handle(e, engine.touches(), kSpace);
      engine.Step(engine::Engine::kFixedStep);
    }
  }

  engine::Engine engine;
  SdlInput input;
  Seen seen;
};

struct Case {
  const char* name;
  Press press;
};

TEST_F(SdlInputTest, OnePressIsOneTouch) {
  const Case cases[] = {
      {"mouse", MousePress(100, 200)},
      {"touch", TouchPress(0.25f, 0.75f)},
      {"mouse with SDL's touch copies", WithCopies(MousePress(100, 200))},
      {"touch with SDL's mouse copies", WithCopies(TouchPress(0.25f, 0.75f))},
  };
  for (const Case& c : cases) {
    seen = {};
    Play(c.press);
    engine.Step(engine::Engine::kFixedStep);  // a frame after the release: nothing more
    EXPECT_EQ(seen.starts, 1) << c.name;
    EXPECT_EQ(seen.downs, 4) << c.name << ": one touch-down in each of the press's frames";
    EXPECT_EQ(seen.ups, 1) << c.name;
  }
}

TEST_F(SdlInputTest, PointsBecomeDrawablePixelsFromTheBottomLeft) {
  Play(MousePress(100, 200));
  EXPECT_EQ(seen.startedAt, (engine::Vector2{200, 2 * kWindowHeight - 400}));
  EXPECT_EQ(seen.endedAt, (engine::Vector2{240, 2 * kWindowHeight - 400}));
  seen = {};
  Play(TouchPress(0.25f, 0.75f));
  EXPECT_FLOAT_EQ(seen.startedAt.x, 0.25f * 2 * kWindowWidth);
  EXPECT_FLOAT_EQ(seen.startedAt.y, 0.25f * 2 * kWindowHeight);
}

TEST_F(SdlInputTest, HoverMotionAndAStrayReleaseAreNoTouch) {
  Play({{Mouse(SDL_MOUSEMOTION, 50, 50)},
        {Mouse(SDL_MOUSEBUTTONUP, 50, 50)},
        {Finger(SDL_FINGERMOTION, 0.5f, 0.5f)},
        {Finger(SDL_FINGERUP, 0.5f, 0.5f)}});
  EXPECT_EQ(seen.starts, 0);
  EXPECT_EQ(seen.downs, 0);
  EXPECT_EQ(seen.ups, 0);
}

TEST_F(SdlInputTest, APressTheWindowLosesEndsWhereItWas) {
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Play({{Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)}, {Mouse(SDL_MOUSEMOTION, 120, 200)}, {focusLost}});
  EXPECT_EQ(seen.starts, 1);
  EXPECT_EQ(seen.ups, 1);
  EXPECT_EQ(seen.endedAt, (engine::Vector2{240, 2 * kWindowHeight - 400}));
}

}  // namespace
}  // namespace platform::sdl
