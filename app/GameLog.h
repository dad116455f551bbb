// The game's log (engine/core/Debug.h) for a run of the game: kept in scrapbook.log in the data
// folder, bounded and turned over (engine/core/LogFile.h), so the terminal shows only what a
// person must act on. `--log FILE` keeps it in FILE instead; `--log -` shows every line on the
// terminal and keeps no file. A run that leaves the data folder alone (a replay) keeps no log
// file unless --log names one. main.cpp and AutoplayCommand use it.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

namespace engine {
class Engine;
class LogFile;
}  // namespace engine

class GameLog {
 public:
  static constexpr const char* kFileName = "scrapbook.log";
  static constexpr const char* kTerminal = "-";

  GameLog();
  ~GameLog();

  static void AddOption(CLI::App& app, std::string& log);
  // Opens the log's file before the run starts: `log` is the --log value (empty: the data
  // folder's file, when `inDataFolder`). A --log FILE that cannot be written costs one line and
  // exit_status::kBadInput; the data folder's, one line, and the run plays on without it.
  int Open(const std::string& log, const std::string& dataDir, bool inDataFolder);
  // Hands the log to the run's engine.
  void AttachTo(engine::Engine& engine);

 private:
  std::unique_ptr<engine::LogFile> file_;
  bool b_showEverything_ = false;
};
