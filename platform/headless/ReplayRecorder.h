// Writes a session down as a replay (see Replay.h) while it plays: the start first, then each
// frame just before it is stepped, flushed as it goes, so a session that ends in a crash is
// kept to its last frame. The desktop window's --record uses it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/main/Engine.h"
#include "platform/headless/Replay.h"

namespace platform {

class ReplayRecorder {
 public:
  // Creates `path` and writes `start`; false, with why in `error`, when it cannot be written.
  bool Open(const std::string& path, const ReplayStart& start, std::string& error);
  // The frame `engine` is about to step by `step`: its screen, its wall time and the pointer
  // events queued for its input pass.
  void RecordFrame(engine::Engine& engine, float step);
  // Closes the file; false, with why in `error`, when a write failed.
  bool Close(std::string& error);

 private:
  void Write(const std::string& text);

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
  std::string path_;
  uint64_t frames_ = 0;
  ReplayFrame frame_;  // reused: its pointer list keeps its capacity
  bool b_failed_ = false;
};

}  // namespace platform
