// The engine's log. Error-level lines go to stderr unless a sink is installed (tests install
// one to capture them). Game code writes through Debug::Log and Debug::LogError.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void Write(LogLevel level, std::string_view message);
  // Replaces where lines go; an empty sink restores stderr.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // Info lines are dropped unless verbose.
  bool verbose = false;

 private:
  Sink sink_;
};

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogError(std::string_view message);
};

}  // namespace engine
