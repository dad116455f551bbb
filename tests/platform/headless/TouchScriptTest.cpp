#include "platform/headless/TouchScript.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TouchScriptTest, ReadsCommandsAndSkipsCommentsAndBlankLines) {
  auto parsed = ParseTouchScript(
      "# a tap then a swipe\n"
      "10 down 540 960\n"
      "\n"
      "12 up 540 960   # release\n"
      "20 down 900 960\n"
      "21 move 500.5 960\n"
      "30 up 100 960\n",
      "swipe.txt");
  ASSERT_TRUE(std::holds_alternative<TouchScript>(parsed));
  const auto& commands = std::get<TouchScript>(parsed).commands;
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].frame, 10u);
  EXPECT_EQ(commands[0].kind, TouchCommand::Kind::Down);
  EXPECT_EQ(commands[3].kind, TouchCommand::Kind::Move);
  EXPECT_FLOAT_EQ(commands[3].x, 500.5f);
  EXPECT_EQ(commands[4].kind, TouchCommand::Kind::Up);
}

TEST(TouchScriptTest, RefusesABadLineNamingFileAndLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (Case c : {
           Case{"1 down 10 10\nx up 10 10\n", "s.txt:2: frame 'x' is not a whole number"},
           Case{"1 down 10\n", "s.txt:1: expected 'FRAME down|move|up X Y', got 3 words"},
           Case{"1 tap 10 10\n", "s.txt:1: unknown command 'tap' (down, move or up)"},
           Case{"1 down ten 10\n", "s.txt:1: X and Y must be numbers of pixels"},
           Case{"1 down 10 nan\n", "s.txt:1: X and Y must be numbers of pixels"},
           Case{"1 down 2000 10\n", "s.txt:1: point (2000, 10) is off the 1080 x 1920 screen"},
           Case{"5 down 1 1\n3 up 1 1\n", "s.txt:2: frame 3 comes after frame 5"},
           Case{"1 move 1 1\n", "s.txt:1: move without a finger down"},
           Case{"1 down 1 1\n2 down 1 1\n",
                "s.txt:2: down while the finger is already down (one finger at a time)"},
           Case{"-1 down 1 1\n", "s.txt:1: frame '-1' is not a whole number"},
       }) {
    auto parsed = ParseTouchScript(c.script, "s.txt");
    ASSERT_TRUE(std::holds_alternative<TouchScriptError>(parsed)) << c.script;
    EXPECT_EQ(std::get<TouchScriptError>(parsed).message, c.message);
  }
}

TEST(TouchScriptTest, MissingFileIsAnError) {
  auto parsed = LoadTouchScript("/nonexistent/touches.txt");
  ASSERT_TRUE(std::holds_alternative<TouchScriptError>(parsed));
  EXPECT_EQ(std::get<TouchScriptError>(parsed).message, "/nonexistent/touches.txt: cannot be read");
}

}  // namespace
}  // namespace platform
