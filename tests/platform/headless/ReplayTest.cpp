/*
 * Checks the replay text format and the recorder and player that use it. Replays built in memory
 * go through ReplayText and back through ParseReplay, malformed texts must give an exact error
 * message, and a session recorded from one engine is loaded from its file and played into a second
 * one. Parsing and loading return either a Replay or a ReplayError, so a test looks at which one
 * it holds before it reads the value.
 */
#include "platform/headless/Replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/headless/ReplayPlayer.h"
#include "platform/headless/ReplayRecorder.h"

namespace platform {
namespace {

using engine::PointerEvent;
using engine::PointerPhase;

// Compares bytes because == calls 0.0f and -0.0f equal and a NaN unequal to itself. A float that
// lost its sign or its last bit on the way through the text fails here.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A parse error is reported as a non-fatal failure and an empty Replay is returned, so std::get
// never throws here and the caller's own size checks stop the test.
Replay Parsed(const std::string& text) {
  auto parsed = ParseReplay(text, "r.txt");
  if (auto* error = std::get_if<ReplayError>(&parsed)) ADD_FAILURE() << error->message;
  return std::holds_alternative<Replay>(parsed) ? std::get<Replay>(parsed) : Replay{};
}

TEST(ReplayTest, WhatIsWrittenReadsBackExactly) {
  Replay replay;
  // The start values strain the text format: the largest 64-bit seed, a scene and a folder with
  // spaces, a '#' that could be taken for a comment and a '%' that could be taken for an escape,
  // and a negative wall time.
  replay.start = {18446744073709551615u, "colour pick", "/tmp/my levels/#1 100%", true, -5, 41, {},
                  "0123456789abcdef"};
  // The empty key and the empty text must survive as words of a line, and the key with a line
  // break must not split its line. 1.0f has to come back as a float, not as the int 1, and the
  // text holds a control byte and a byte that is not valid UTF-8.
  replay.start.prefs = {{"CurrentLevel", 3},
                        {"Lowest", std::numeric_limits<int>::min()},
                        {"", 7},
                        {"a key #with %s\n", 1.0f},
                        {"Nan", std::numeric_limits<float>::quiet_NaN()},
                        {"Inf", -std::numeric_limits<float>::infinity()},
                        {"Tiny", std::numeric_limits<float>::denorm_min()},
                        {"Zero", -0.0f},
                        {"Text", std::string("J\xc3\xa9r\xc3\xb4me\x01\xff")},
                        {"Empty", std::string()}};
  // The steps and 1.0f / 3 need up to nine significant digits to name the same float again. The
  // first frame has no touches, the second has one of each phase and another screen size.
  replay.frames = {{0.0166666675f, 540, 960, 1766553812361, {}},
                   {1.42810004e-05f,
                    1080,
                    1920,
                    0,
                    {{PointerPhase::Down, 0, {270.5f, 480.25f}},
                     {PointerPhase::Move, 3, {-12.0f, 1e-7f}},
                     {PointerPhase::Up, 0, {1.0f / 3, 2000}}}}};

  const Replay read = Parsed(ReplayText(replay));
  EXPECT_EQ(read.start.seed, replay.start.seed);
  EXPECT_EQ(read.start.scene, replay.start.scene);
  EXPECT_EQ(read.start.assets, replay.start.assets);
  EXPECT_EQ(read.start.tutorialsDone, true);
  EXPECT_EQ(read.start.wallTimeMs, -5);
  EXPECT_EQ(read.start.outboxAfter, 41);
  EXPECT_EQ(read.start.content, "0123456789abcdef");
  ASSERT_EQ(read.start.prefs.size(), replay.start.prefs.size());
  for (const auto& [key, value] : replay.start.prefs) {
    ASSERT_EQ(read.start.prefs.count(key), 1u) << key;
    const engine::PrefValue& got = read.start.prefs.at(key);
    // The type is compared before the value, which also keeps the std::get<float> below from
    // throwing.
    ASSERT_EQ(got.index(), value.index()) << key;
    if (const float* f = std::get_if<float>(&value)) {
      const float g = std::get<float>(got);
      // A NaN only has to come back as some NaN, as its other bits are not compared; the rest must
      // match to the bit.
      EXPECT_TRUE(std::isnan(*f) ? std::isnan(g) : SameBits(*f, g)) << key << ": " << g;
    } else {
      EXPECT_EQ(got, value) << key;
    }
  }
  // Fatal, like the check of the pointer counts below, because the loops index both sides.
  ASSERT_EQ(read.frames.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const ReplayFrame& a = replay.frames[i];
    const ReplayFrame& b = read.frames[i];
    EXPECT_TRUE(SameBits(a.step, b.step)) << i;
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.wallTimeMs, b.wallTimeMs);
    ASSERT_EQ(a.pointers.size(), b.pointers.size());
    for (size_t j = 0; j < a.pointers.size(); ++j) {
      EXPECT_EQ(a.pointers[j].phase, b.pointers[j].phase);
      EXPECT_EQ(a.pointers[j].fingerId, b.pointers[j].fingerId);
      EXPECT_TRUE(SameBits(a.pointers[j].position.x, b.pointers[j].position.x));
      EXPECT_TRUE(SameBits(a.pointers[j].position.y, b.pointers[j].position.y));
    }
  }
  EXPECT_EQ(ReplayText(read), ReplayText(replay)) << "one replay, one text";
}

TEST(ReplayTest, RefusesABadLineNamingFileAndLine) {
  const std::string head = "scrapbook-replay 1\nseed 1\n";
  struct Case {
    std::string text;
    std::string message;
  };
  // Some cases sit right at a limit: 2147483648 is one more than the largest 32-bit int, and a
  // bare 'seed' after the head is refused as a repeat before its missing value matters. The escape
  // byte in the last case must be spelled out as \x1b in the message, not sent raw to a terminal.
  for (const Case& c : {
           Case{"", "r.txt: is empty: not a scrapbook replay"},
           Case{"scrapbook-replay 1\n", "r.txt: names no seed"},
           Case{"1 down 10 10\n",
                "r.txt:1: not a scrapbook replay: its first line must be 'scrapbook-replay 1'"},
           Case{"# made by hand\nscrapbook-replay 2\n",
                "r.txt:2: replay version '2' is not known (this game reads version 1)"},
           Case{head + "seed 2\n", "r.txt:3: 'seed' given twice"},
           Case{head + "seed\n", "r.txt:3: 'seed' given twice"},
           Case{"scrapbook-replay 1\nseed -1\n", "r.txt:2: seed '-1' is not a seed"},
           Case{head + "pref int Level 2147483648\n",
                "r.txt:3: pref 'int' '2147483648' is not an int, a float or a text"},
           Case{head + "pref text Key %4\n",
                "r.txt:3: pref 'text' '%4' is not an int, a float or a text"},
           Case{head + "pref bool Key 1\n",
                "r.txt:3: pref 'bool' '1' is not an int, a float or a text"},
           Case{head + "tutorials-done yes\n", "r.txt:3: tutorials-done must be 0 or 1"},
           Case{head + "down 0 1 1\n", "r.txt:3: a pointer event before the first frame"},
           Case{head + "frame 2 0.01 540 960 0\n", "r.txt:3: frame '2' where frame 1 comes next"},
           Case{head + "frame 1 nan 540 960 0\n",
                "r.txt:3: step 'nan' is not a time step (0 to 1 second)"},
           Case{head + "frame 1 -0.5 540 960 0\n",
                "r.txt:3: step '-0.5' is not a time step (0 to 1 second)"},
           Case{head + "frame 1 0.01 0 960 0\n",
                "r.txt:3: screen '0' x '960' is not a screen size"},
           Case{head + "frame 1 0.01 540 960 0\nseed 3\n", "r.txt:4: 'seed' after the first frame"},
           Case{head + "frame 1 0.01 540 960 0\ndown -1 1 1\n",
                "r.txt:4: finger '-1' is not a finger id"},
           Case{head + "frame 1 0.01 540 960 0\nup 0 inf 1\n",
                "r.txt:4: X and Y must be numbers of pixels"},
           Case{head + "tap\x1b[2J 0 1 1\n", "r.txt:3: unknown item 'tap\\x1b[2J'"},
       }) {
    auto parsed = ParseReplay(c.text, "r.txt");
    ASSERT_TRUE(std::holds_alternative<ReplayError>(parsed)) << c.text;
    EXPECT_EQ(std::get<ReplayError>(parsed).message, c.message) << c.text;
  }
}

TEST(ReplayTest, AFileThatCannotBeReadIsAnError) {
  for (const std::string path : {"/nonexistent/session.replay", "/tmp"}) {
    auto loaded = LoadReplay(path);
    ASSERT_TRUE(std::holds_alternative<ReplayError>(loaded)) << path;
    // Only the start of the message is compared, the path and a colon. With position 0, rfind can
    // match nowhere but at the beginning.
    EXPECT_EQ(std::get<ReplayError>(loaded).message.rfind(path + ": ", 0), 0u)
        << std::get<ReplayError>(loaded).message;
  }
}

// What the recorder writes from an engine's frames, the player puts back into another engine:
// the same screens, wall times, steps and touches.
TEST(ReplayTest, ARecordedSessionPlaysIntoAnotherEngineAsItWas) {
  const std::string path = ::testing::TempDir() + "replay_test_session.replay";
  const ReplayFrame frames[] = {{0.02f, 540, 960, 1000, {{PointerPhase::Down, 1, {100, 200}}}},
                                {0.05f, 600, 800, 1050, {{PointerPhase::Move, 1, {150, 250}}}},
                                {0.016f, 600, 800, 1066, {}}};
  {
    // The inner scope ends the recording engine and the recorder before the file is loaded.
    engine::Engine recorded;
    ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, {7, "", "", false, 990, 0, {}, ""}, error)) << error;
    for (const ReplayFrame& frame : frames) {
      recorded.screen() = {frame.width, frame.height};
      recorded.clock().wallTimeMs = frame.wallTimeMs;
      for (const PointerEvent& p : frame.pointers)
        recorded.touches().PushPointer(p.phase, p.fingerId, p.position);
      // Comes after the frame's screen, wall time and touches are set and before Step, when the
      // frame's input is complete but not yet played.
      recorder.RecordFrame(recorded, frame.step);
      recorded.Step(frame.step);
    }
    ASSERT_TRUE(recorder.Close(error)) << error;
  }
  auto loaded = LoadReplay(path);
  ASSERT_TRUE(std::holds_alternative<Replay>(loaded)) << std::get<ReplayError>(loaded).message;
  const Replay& replay = std::get<Replay>(loaded);
  EXPECT_EQ(replay.start.seed, 7u);
  EXPECT_EQ(replay.start.wallTimeMs, 990);

  engine::Engine played;
  // Two frames end at 0.02 + 0.05 = 0.07 seconds, with the second frame's screen and wall time and
  // the finger still down where its move left it, at x 150. A third frame would show as wall time
  // 1066.
  EXPECT_EQ(ReplayPlayer(replay).Play(played, 2), 2u) << "only the frames asked for";
  EXPECT_EQ(played.screen().width, 600);
  EXPECT_EQ(played.clock().wallTimeMs, 1050);
  EXPECT_FLOAT_EQ(static_cast<float>(played.clock().time), 0.07f);
  EXPECT_TRUE(played.touches().fingerDown());
  EXPECT_EQ(played.touches().fingerPosition().x, 150);
  // A new player starts again from the first frame, but on an engine that has already run two, so
  // only the number of frames played is checked.
  EXPECT_EQ(ReplayPlayer(replay).Play(played), 3u) << "0: every frame";
  std::remove(path.c_str());
}

}  // namespace
}  // namespace platform
