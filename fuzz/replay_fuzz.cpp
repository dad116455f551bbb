// Fuzz target: a replay (--replay) through its reader and, when it is accepted, played into
// the main scene as the command line plays it, from the saves, seed and tutorial flags it
// holds. Besides not crashing or hanging: a refusal is one line naming the file, with no control
// byte; an accepted
// replay is written back as a text that reads as the same replay; and the game takes whatever
// frames it holds (any step, screen size or touch) and still reports its state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/OneLine.h"
#include "engine/main/Engine.h"
#include "engine/prefs/MemoryStoreBackend.h"
#include "fuzz/BundledContent.h"
#include "fuzz/FuzzCheck.h"
#include "game/core/GameStateReport.h"
#include "game/scene/MainSceneStart.h"
#include "platform/headless/Replay.h"
#include "platform/headless/ReplayPlayer.h"

namespace {

constexpr uint64_t kMostFrames = 240;  // four seconds of play: the first cut-outs, a fade

void Play(const platform::Replay& replay) {
  engine::Engine engine(engine::Engine::Options{replay.start.seed});
  engine.store().Open(std::make_unique<engine::MemoryStoreBackend>(),
                      {replay.start.prefs, replay.start.outboxAfter});
  engine.clock().wallTimeMs = replay.start.wallTimeMs;
  game::StartMainScene(engine, fuzz::BundledContent(),
                       {.tutorialsDone = replay.start.tutorialsDone});
  platform::ReplayPlayer(replay).Play(engine, kMostFrames);
  FUZZ_CHECK(!game::GameStateJson().empty());
  engine.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = platform::ParseReplay(text, "fuzz.replay");
  if (const auto* error = std::get_if<platform::ReplayError>(&parsed)) {
    FUZZ_CHECK(error->message.rfind("fuzz.replay:", 0) == 0);
    FUZZ_CHECK(error->message == engine::OneLine(error->message));
    return 0;
  }
  const auto& replay = std::get<platform::Replay>(parsed);
  const std::string written = platform::ReplayText(replay);
  auto reread = platform::ParseReplay(written, "written.replay");
  FUZZ_CHECK(std::holds_alternative<platform::Replay>(reread));
  FUZZ_CHECK(platform::ReplayText(std::get<platform::Replay>(reread)) == written);
  Play(replay);
  return 0;
}
