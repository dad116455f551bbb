// Scripted touches for headless play: a text file of at most 64 MiB, one command a line,
//   FRAME down X Y [FINGER]  |  FRAME move X Y [FINGER]  |  FRAME up X Y [FINGER]
// with FRAME the frame number at the fixed 60 fps step (the first frame is 1), X Y pixels of
// the 1080 x 1920 screen (0 <= X < 1080, 0 <= Y < 1920), origin bottom left, and FINGER the
// finger, 0 to 9 (0 when left out); '#' starts a comment, and a UTF-8 byte-order mark at the
// start is skipped. Each finger stays where it last was between its down and its up (the touch
// service follows one at a time). Any malformed line refuses the whole script.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct TouchCommand {
  enum class Kind { Down, Move, Up };
  uint64_t frame;
  Kind kind;
  float x, y;
  int finger = 0;
};

struct TouchScript {
  std::vector<TouchCommand> commands;  // in frame order, then file order
};

struct TouchScriptError {
  std::string message;  // "FILE:LINE: what is wrong", one line whatever the file holds
};

// `name` is the file name used in messages.
std::variant<TouchScript, TouchScriptError> ParseTouchScript(const std::string& text,
                                                             const std::string& name);
std::variant<TouchScript, TouchScriptError> LoadTouchScript(const std::string& path);

}  // namespace platform
