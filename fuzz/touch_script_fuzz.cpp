// Fuzz target: a touch script (--touch-script) through its parser and, when it is accepted,
// into a real touch-gesture service frame by frame. Besides not crashing or hanging: a refusal
// is one line naming the file and line, with no control byte; an accepted script has frames in
// order, points on the screen and one finger that goes down before it moves or lifts; the service
// takes every command and ends with the finger where the script left it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/OneLine.h"
#include "engine/main/Engine.h"
#include "fuzz/FuzzCheck.h"
#include "platform/headless/TouchScript.h"
#include "platform/headless/TouchScriptPlayer.h"

namespace {

using platform::TouchCommand;

void CheckCommands(const platform::TouchScript& script) {
  uint64_t lastFrame = 0;
  bool down = false;
  for (const TouchCommand& command : script.commands) {
    FUZZ_CHECK(command.frame >= 1 && command.frame >= lastFrame);
    FUZZ_CHECK(command.x >= 0 && command.x < 1080 && command.y >= 0 && command.y < 1920);
    FUZZ_CHECK((command.kind == TouchCommand::Kind::Down) != down);
    down = command.kind != TouchCommand::Kind::Up;
    lastFrame = command.frame;
  }
}

// Steps one frame for each frame the script names, however far apart they are.
void Play(const platform::TouchScript& script) {
  engine::Engine engine;
  platform::TouchScriptPlayer player(script);
  for (const TouchCommand& command : script.commands) {
    if (player.finished()) break;
    player.Feed(engine.touches(), command.frame);
    engine.Step(engine::Engine::kFixedStep);
  }
  FUZZ_CHECK(player.finished());
  const bool leftDown =
      !script.commands.empty() && script.commands.back().kind != TouchCommand::Kind::Up;
  FUZZ_CHECK(engine.touches().fingerDown() == leftDown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = platform::ParseTouchScript(text, "fuzz.txt");
  if (const auto* error = std::get_if<platform::TouchScriptError>(&parsed)) {
    FUZZ_CHECK(error->message.rfind("fuzz.txt:", 0) == 0);
    FUZZ_CHECK(error->message == engine::OneLine(error->message));
    return 0;
  }
  const auto& script = std::get<platform::TouchScript>(parsed);
  CheckCommands(script);
  Play(script);
  return 0;
}
