// Scripted touches for headless play: a text file of at most 64 MiB, one command a line,
//   FRAME down X Y  |  FRAME move X Y  |  FRAME up X Y
// with FRAME the frame number at the fixed 60 fps step (the first frame is 1) and X Y pixels
// of the 1080 x 1920 screen (0 <= X < 1080, 0 <= Y < 1920), origin bottom left; '#' starts a
// comment, and a UTF-8 byte-order mark at the start is skipped. One finger: it stays where it
// last was between its down and its up. Any malformed line refuses the whole script.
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
