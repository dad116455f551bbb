// The engine's log. Game code writes through Debug::Log and Debug::LogError; the engine's own
// services write through Log::Write, and an alert is what a person must act on (a save that
// fails, a missing font). Where lines go, unless a sink is installed (tests install one to
// capture them; it sees every line, whatever the destination):
// - by default (tests, tools): errors and alerts to the terminal (stderr), info lines nowhere;
// - kept in a log file (KeepInFile, as the game does in the data folder): every line to the
//   file, and alerts to the terminal as well, so the terminal shows only what needs a person;
// - everything shown (ShowEverything, `--log -`): every line to the terminal.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class LogFile;

enum class LogLevel { Info, Error, Alert };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Write(LogLevel level, std::string_view message);
  // Replaces where lines go; an empty sink restores the log's own destination.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // The log's own destination, past the sink: a sink that counts lines passes them on here.
  void Keep(LogLevel level, std::string_view message);
  // Whether Keep shows a line of `level` on the terminal.
  bool Shows(LogLevel level) const;

  void KeepInFile(std::unique_ptr<LogFile> file);
  void ShowEverything();
  // Where terminal lines go; stderr unless a test looks at them.
  std::FILE* terminal = stderr;

 private:
  Sink sink_;
  std::unique_ptr<LogFile> file_;
  bool showEverything_ = false;
};

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogError(std::string_view message);
};

}  // namespace engine
