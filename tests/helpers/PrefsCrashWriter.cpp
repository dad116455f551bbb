// The child process of the prefs crash test: opens the store in the folder it is given and
// writes prefs and events frame after frame, as the game would, reporting every frame whose
// commit has returned ("committed FRAME LAST_SEQUENCE" on stdout) until it is killed.
// Every pref of frame F is a function of F, so the test can tell a whole frame from a torn one.
// Given a collector's URL too, it sends its events there as the game does (the uploader test's
// kill test).

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/AnalyticsIds.h"
#include "platform/net/Uploader.h"
#include "platform/sqlite/SqliteStoreBackend.h"

namespace {

using namespace engine;

constexpr int kCounters = 10;
constexpr int kEventsPerFrame = 5;

class FrameWriter : public ComponentOf<FrameWriter> {
 protected:
  void Update() override {
    int frame = PlayerPrefs::GetInt("frame") + 1;
    PlayerPrefs::SetInt("frame", frame);
    for (int i = 0; i < kCounters; ++i)
      PlayerPrefs::SetInt("a" + std::to_string(i), frame * 10 + i);
    PlayerPrefs::SetFloat("half", static_cast<float>(frame) * 0.5f);
    PlayerPrefs::SetString("text", "frame " + std::to_string(frame));
    PlayerPrefs::SetInt("it's \"quoted\"'); DROP TABLE prefs; --", frame);
    if (frame % 2 == 1) {
      PlayerPrefs::SetInt("odd", frame);
    } else {
      PlayerPrefs::DeleteKey("odd");
    }
    for (int k = 0; k < kEventsPerFrame; ++k) {
      Engine::Current().store().outbox().Record(
          "crash", "tick",
          "{\"frame\":" + std::to_string(frame) + ",\"k\":" + std::to_string(k) + "}");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: prefs_crash_writer DATA_DIR [COLLECTOR_URL]\n", stderr);
    return 2;
  }
  Engine engine;
  SqliteOpenResult opened = SqliteStoreBackend::Open(argv[1]);
  if (!opened.backend || !opened.error.empty()) {
    std::fprintf(stderr, "prefs_crash_writer: %s\n", opened.error.c_str());
    return 3;
  }
  engine.store().Open(std::move(opened.backend), std::move(opened.stored));
  std::unique_ptr<platform::net::Uploader> uploader;
  if (argc == 3) {
    engine.store().outbox().SetSession(NewAnalyticsId());
    uploader = std::make_unique<platform::net::Uploader>(
        argv[2], InstallId(engine.store().prefs()), [](const std::string& line) {
          std::fprintf(stderr, "prefs_crash_writer: %s\n", line.c_str());
        });
    engine.store().SetDelivery(uploader.get());
  }
  engine.RegisterScene(0,
                       [](Scene&) { GameObject::Create("writer")->AddComponent<FrameWriter>(); });
  engine.LoadSceneNow(0);
  for (;;) {
    engine.Step(Engine::kFixedStep);
    if (engine.store().prefs().HasChanges()) return 4;  // the commit failed; it was logged
    std::string line = "committed " + std::to_string(engine.store().prefs().GetInt("frame")) + " " +
                       std::to_string(engine.store().outbox().lastSequence()) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      return 5;
  }
}
