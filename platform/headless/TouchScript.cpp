/*
 * Reads a touch script into a list of commands and refuses it at the first bad line.
 * LoadTouchScript fetches the bytes and ParseTouchScript does the rest: it drops comments, splits
 * a line into words, checks them from left to right and appends one command. Two pieces of state
 * run across lines, the last frame number and which fingers are down, so a line can be valid by
 * itself and still be refused for what came before it.
 */
#include "platform/headless/TouchScript.h"

#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/assets/FileBytes.h"
#include "engine/core/OneLine.h"
#include "platform/headless/TextNumbers.h"

namespace platform {

namespace {

constexpr float kScreenWidth = 1080;  // pixels of the reference screen: x in [0, 1080)
constexpr float kScreenHeight = 1920;
constexpr uintmax_t kMaxScriptBytes = uintmax_t{64} << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kFingers = 10;  // 0 to 9

// The finite test matters: nan fails every comparison, so it would slip past the off-screen check,
// which looks for values outside the range.
bool ParseCoordinate(const std::string& word, float& value) {
  return ParseFloat(word, value) && std::isfinite(value);
}

}  // namespace

std::variant<TouchScript, TouchScriptError> ParseTouchScript(const std::string& text,
                                                             const std::string& name) {
  TouchScript script;
  // An editor may begin a UTF-8 file with a byte-order mark; it is not part of the first line.
  const bool marked = std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark;
  std::istringstream lines(marked ? text.substr(kByteOrderMark.size()) : text);
  std::string line;
  uint64_t number = 0;
  bool fingerDown[kFingers] = {};
  uint64_t lastFrame = 0;
  // Captures `number` by reference, so a message names the line being read at that moment.
  auto fail = [&](const std::string& what) {
    return TouchScriptError{engine::OneLine(name + ":" + std::to_string(number) + ": " + what)};
  };
  while (std::getline(lines, line)) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string word; words >> word;) parts.push_back(word);
    if (parts.empty()) continue;
    if (parts.size() != 4 && parts.size() != 5)
      return fail("expected 'FRAME down|move|up X Y [FINGER]', got " +
                  std::to_string(parts.size()) + " words");
    TouchCommand command{};
    if (!ParseWholeNumber(parts[0], command.frame))
      return fail("frame '" + engine::Excerpt(parts[0]) + "' is not a whole number");
    if (command.frame == 0) return fail("frame 0 does not exist; the first frame is 1");
    // Equal frames are allowed, as several fingers may act in one. TouchScriptPlayer::Feed walks
    // the list with a single index and stops at the first later frame, so it depends on this
    // order.
    if (command.frame < lastFrame)
      return fail("frame " + parts[0] + " comes after frame " + std::to_string(lastFrame));
    if (parts[1] == "down") {
      command.kind = TouchCommand::Kind::Down;
    } else if (parts[1] == "move") {
      command.kind = TouchCommand::Kind::Move;
    } else if (parts[1] == "up") {
      command.kind = TouchCommand::Kind::Up;
    } else {
      return fail("unknown command '" + engine::Excerpt(parts[1]) + "' (down, move or up)");
    }
    if (!ParseCoordinate(parts[2], command.x) || !ParseCoordinate(parts[3], command.y))
      return fail("X and Y must be numbers of pixels");
    if (command.x < 0 || command.x >= kScreenWidth || command.y < 0 || command.y >= kScreenHeight)
      return fail("point (" + parts[2] + ", " + parts[3] + ") is off the 1080 x 1920 screen");
    // Stays 0 when the word is left out. The check against kFingers must come before `finger`
    // indexes fingerDown.
    uint64_t finger = 0;
    if (parts.size() == 5 && (!ParseWholeNumber(parts[4], finger) || finger >= kFingers))
      return fail("finger '" + parts[4] + "' is not one of 0 to 9");
    command.finger = static_cast<int>(finger);
    // A reference, so the assignment further down updates the finger's entry: down and move leave
    // it true, up makes it false.
    bool& down = fingerDown[finger];
    if (command.kind == TouchCommand::Kind::Down && down)
      return fail("down while finger " + std::to_string(finger) + " is already down");
    if (command.kind != TouchCommand::Kind::Down && !down)
      return fail(parts[1] + " without finger " + std::to_string(finger) + " down");
    down = command.kind != TouchCommand::Kind::Up;
    lastFrame = command.frame;
    script.commands.push_back(command);
  }
  return script;
}

std::variant<TouchScript, TouchScriptError> LoadTouchScript(const std::string& path) {
  engine::FileBytes read = engine::ReadFileBytes(path, kMaxScriptBytes);
  if (!read.ok()) return TouchScriptError{engine::OneLine(path + ": " + read.problem)};
  return ParseTouchScript(std::string(read.bytes.begin(), read.bytes.end()), path);
}

}  // namespace platform
