// Drives the real main scene headless for scene tests: builds it from the bundled levels on a
// fresh engine, steps frames at the fixed step, and plays touches through the touch-gesture
// service only. It records every service event, every error line and every sound started.
#pragma once

#include <string>
#include <vector>

#include "engine/main/Engine.h"

namespace game::testing {

struct RecordedEvent {
  uint64_t frame;
  std::string service, name, fields;
  // "analytics/design {"id":"ChangePage"}"
  std::string Summary() const { return service + "/" + name + " " + fields; }
};

class SceneDriver {
 public:
  // Both tutorial flags stored: the gates open at start-up.
  explicit SceneDriver(bool tutorialsDone = true);
  ~SceneDriver();

  void Frames(int n);
  uint64_t frame() { return engine_.clock().frameCount; }

  // A tap: down in the next frame, up in the one after.
  void Tap(engine::Vector2 screen);
  // A drag from `from` to `to` over `frames` frames of moves, then the release.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames);
  // Plays a touch script file (as --touch-script reads it, on this 1080 x 1920 screen) up to
  // and including frame `lastFrame`, as headless play does; a later call with the same script
  // plays on from where this one stopped.
  void Play(const std::string& file, uint64_t lastFrame);

  // The screen position of a picture's centre.
  engine::Vector2 ScreenOf(engine::Transform& picture) const;
  engine::Transform& Page(int index) const;

  engine::Engine& engine() { return engine_; }
  std::vector<RecordedEvent> events;
  std::vector<std::string> errors;
  // "frame clip" of each sound started so far: "102 peel".
  std::vector<std::string> Sounds();

 private:
  engine::Engine engine_;
};

}  // namespace game::testing
