/*
 * Open starts the file, RecordFrame adds to it and Close reports the outcome; a failed write is
 * only remembered until then.
 */
#include "platform/headless/ReplayRecorder.h"

#include <cerrno>
#include <cstring>

namespace platform {

bool ReplayRecorder::Open(const std::string& path, const ReplayStart& start, std::string& error) {
  file_.reset(std::fopen(path.c_str(), "w"));
  if (!file_) {
    error = "cannot write the replay " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  path_ = path;
  Write(ReplayStartText(start));
  return true;
}

void ReplayRecorder::RecordFrame(engine::Engine& engine, float step) {
  // Without an open file this does nothing, so callers need not check whether they are recording.
  if (!file_) return;
  frame_.step = step;
  frame_.width = engine.screen().width;
  frame_.height = engine.screen().height;
  frame_.wallTimeMs = engine.clock().wallTimeMs.value_or(0);
  // Must be read before the engine steps, while the events are still queued.
  frame_.pointers = engine.touches().queued();
  Write(ReplayFrameText(++frames_, frame_));
}

bool ReplayRecorder::Close(std::string& error) {
  if (!file_) return true;
  // release() keeps the pointer's deleter from closing the file twice.
  const bool closed = std::fclose(file_.release()) == 0;
  if (b_failed_ || !closed) {
    error = "the replay " + path_ + " could not be written whole";
    return false;
  }
  return true;
}

void ReplayRecorder::Write(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() ||
      std::fflush(file_.get()) != 0)
    b_failed_ = true;
}

}  // namespace platform
