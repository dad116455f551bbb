/*
 * Routes log lines to the installed sink, or else to stderr.
 */
#include "engine/core/Debug.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace engine {

void Log::Write(LogLevel level, std::string_view message) {
  if (sink_) {
    // A sink receives Info lines even when verbose is off.
    sink_(level, message);
    return;
  }
  if (level == LogLevel::Info && !verbose) return;
  // A string_view need not end in a null, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
               static_cast<int>(message.size()), message.data());
}

void Debug::Log(std::string_view message) {
  Engine::Current().log().Write(LogLevel::Info, message);
}

void Debug::LogError(std::string_view message) {
  Engine::Current().log().Write(LogLevel::Error, message);
}

}  // namespace engine
