/*
 * Checks how touch scripts are read, from text by ParseTouchScript and from disk by
 * LoadTouchScript. Both return either a TouchScript or a TouchScriptError. Accepted scripts are
 * checked by their commands, refused ones by the whole message, which starts with the name given
 * as the second argument or with the path.
 */
#include "platform/headless/TouchScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

// Seven lines give five commands: the comment line and the blank one add none, and the comment
// behind a command is cut off. Index 3 is therefore the move, whose 500.5 shows that positions may
// be fractions.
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

// A script is checked across its lines as well as within each: frames may not go backwards, and a
// finger must be down to move or lift and up to go down. In the case with finger 3 down, the up
// names no finger, so it means finger 0 and is refused.
TEST(TouchScriptTest, RefusesABadLineNamingFileAndLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  // The limits are tried at the first value outside: x 1080, y 1920, finger 10 and frame 0. 'nan'
  // has its own case because common number parsers accept it. Control bytes in an unknown command
  // are spelled out in the message as \x1b and \x07.
  for (Case c : {
           Case{"1 down 10 10\nx up 10 10\n", "s.txt:2: frame 'x' is not a whole number"},
           Case{"1 down 10\n", "s.txt:1: expected 'FRAME down|move|up X Y [FINGER]', got 3 words"},
           Case{"1 tap 10 10\n", "s.txt:1: unknown command 'tap' (down, move or up)"},
           Case{"1 down ten 10\n", "s.txt:1: X and Y must be numbers of pixels"},
           Case{"1 down 10 nan\n", "s.txt:1: X and Y must be numbers of pixels"},
           Case{"1 down 2000 10\n", "s.txt:1: point (2000, 10) is off the 1080 x 1920 screen"},
           Case{"5 down 1 1\n3 up 1 1\n", "s.txt:2: frame 3 comes after frame 5"},
           Case{"1 move 1 1\n", "s.txt:1: move without finger 0 down"},
           Case{"1 down 1 1\n2 down 1 1\n", "s.txt:2: down while finger 0 is already down"},
           Case{"1 down 1 1 3\n2 up 1 1\n", "s.txt:2: up without finger 0 down"},
           Case{"1 down 1 1 10\n", "s.txt:1: finger '10' is not one of 0 to 9"},
           Case{"1 down 1 1 x\n", "s.txt:1: finger 'x' is not one of 0 to 9"},
           Case{"-1 down 1 1\n", "s.txt:1: frame '-1' is not a whole number"},
           Case{"0 down 1 1\n", "s.txt:1: frame 0 does not exist; the first frame is 1"},
           Case{"1 down 1080 10\n", "s.txt:1: point (1080, 10) is off the 1080 x 1920 screen"},
           Case{"1 down 10 1920\n", "s.txt:1: point (10, 1920) is off the 1080 x 1920 screen"},
           Case{"1 down 10 10\n2 \x1b[2Jup 10 10\n",
                "s.txt:2: unknown command '\\x1b[2Jup' (down, move or up)"},
           Case{"1 down 10 10\n2 up\a 10 10\n",
                "s.txt:2: unknown command 'up\\x07' (down, move or up)"},
       }) {
    auto parsed = ParseTouchScript(c.script, "s.txt");
    ASSERT_TRUE(std::holds_alternative<TouchScriptError>(parsed)) << c.script;
    EXPECT_EQ(std::get<TouchScriptError>(parsed).message, c.message);
  }
}

// A second finger is named by a fifth word; each finger goes down and up on its own.
TEST(TouchScriptTest, FingersAreNamedAndEachGoesDownAndUpOnItsOwn) {
  // Finger 0 lifts in frame 3 while finger 1 stays down, so the move and the up that follow are
  // valid only if each finger's state is kept apart.
  auto parsed = ParseTouchScript(
      "1 down 10 10\n2 down 500 500 1\n3 up 10 10\n4 move 600 500 1\n"
      "5 up 600 500 1\n",
      "s.txt");
  ASSERT_TRUE(std::holds_alternative<TouchScript>(parsed))
      << std::get<TouchScriptError>(parsed).message;
  const auto& commands = std::get<TouchScript>(parsed).commands;
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].finger, 0);
  EXPECT_EQ(commands[1].finger, 1);
  EXPECT_EQ(commands[3].finger, 1);
  EXPECT_EQ(commands[3].kind, TouchCommand::Kind::Move);
}

TEST(TouchScriptTest, TheLastPixelOfTheScreenAndAByteOrderMarkAreAccepted) {
  // The byte order mark is a literal of its own because a hex escape takes in every hex digit
  // after it, and the '1' of the first frame would become part of \xBF. Both 1079.5 and 1919.5 are
  // still on the screen, since only 1080 and 1920 themselves are off it.
  auto parsed = ParseTouchScript(
      "\xEF\xBB\xBF"
      "1 down 1079.5 1919.5\n2 up 0 0\n",
      "s.txt");
  ASSERT_TRUE(std::holds_alternative<TouchScript>(parsed))
      << std::get<TouchScriptError>(parsed).message;
  EXPECT_EQ(std::get<TouchScript>(parsed).commands.size(), 2u);
}

TEST(TouchScriptTest, AFileThatIsNoScriptIsAnError) {
  const std::string folder = ::testing::TempDir() + "touch-script-test";
  std::filesystem::create_directories(folder);
  const std::string large = folder + "/large.txt";
  std::ofstream(large).close();
  // One byte over the limit, 67108864 + 1, the smallest size that must be refused. resize_file
  // needs an existing file, which is why an empty one is created first.
  std::filesystem::resize_file(large, (uintmax_t{64} << 20) + 1);  // sparse: nothing is written
  struct Case {
    std::string path;
    std::string message;
  };
  for (const Case& c : {
           Case{"/nonexistent/touches.txt", "/nonexistent/touches.txt: does not exist"},
           Case{folder, folder + ": cannot be read (it is a folder)"},
           Case{large, large + ": is larger than 64 MiB"},
       }) {
    // The path is given as it stands and opens the message, with no line number, because the file
    // is refused before any line is at fault.
    auto parsed = LoadTouchScript(c.path);
    ASSERT_TRUE(std::holds_alternative<TouchScriptError>(parsed)) << c.path;
    EXPECT_EQ(std::get<TouchScriptError>(parsed).message, c.message);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
