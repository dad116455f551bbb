/*
 * Settles where a run's log goes before there is an engine, then hands the result over. Open
 * leaves behind an open file, the show-everything flag or neither, and AttachTo passes on
 * whichever it finds, so Open has to come first.
 */
#include "app/GameLog.h"

#include <cstdio>
#include <ctime>

#include "app/ExitStatus.h"
#include "engine/core/LogFile.h"
#include "engine/main/Engine.h"
#include "platform/sqlite/DataDirectory.h"

namespace {

// The first line of a run's part of the log: when it started, as the player's clock says.
std::string RunStarted() {
  const std::time_t now = std::time(nullptr);
  // Stays empty if localtime returns null, so the line then ends after the comma; a four-digit
  // year takes 20 of the 32 bytes, the closing null included.
  char when[32] = "";
  if (const std::tm* local = std::localtime(&now))
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", local);
  return std::string("== scrapbook, ") + when;
}

}  // namespace

GameLog::GameLog() = default;
// Defined here because destroying the unique_ptr needs the whole LogFile type, which the header
// only declares.
GameLog::~GameLog() = default;

void GameLog::AddOption(CLI::App& app, std::string& log) {
  app.add_option("--log", log,
                 "Keep the game's log in FILE, or show it on the terminal with '-' (default: "
                 "scrapbook.log in the data folder; the terminal shows what needs a person)");
}

int GameLog::Open(const std::string& log, const std::string& dataDir, bool inDataFolder) {
  if (log == kTerminal) {
    b_showEverything_ = true;
    return exit_status::kOk;
  }
  if (log.empty() && !inDataFolder) return exit_status::kOk;
  const std::filesystem::path path =
      log.empty() ? engine::DataDirectory(dataDir) / kFileName : std::filesystem::path(log);
  std::string error;
  file_ = engine::LogFile::Open(path, error);
  if (!file_) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    // file_ is null on both paths, so a run that goes on attaches no file.
    return log.empty() ? exit_status::kOk : exit_status::kBadInput;
  }
  file_->Write(RunStarted());
  return exit_status::kOk;
}

void GameLog::AttachTo(engine::Engine& engine) {
  if (b_showEverything_) engine.log().ShowEverything();
  if (file_) engine.log().KeepInFile(std::move(file_));
}
