// The save store of one run of the game: opens <data dir>/prefs.sqlite before the engine
// starts and hands it to the engine, with the --events-out file as the outbox's listener; that
// file is made only then, once the run's input is found good.
// A bad store file costs one error line and an empty store; a store that another running
// scrapbook holds stops this one before it starts. An events file that cannot take a line is
// one error line; the game plays on, and ends with kBadEventsFile. The events go where
// AnalyticsSettings says.
#pragma once

#include <memory>
#include <string>

#include "app/ExitStatus.h"
#include "app/StorageOptions.h"
#include "engine/core/OutputFile.h"
#include "platform/sqlite/SqliteStoreBackend.h"

namespace engine {
class Engine;
}

class GameStorage {
 public:
  static constexpr int kOk = exit_status::kOk;
  static constexpr int kStoreInUse = exit_status::kSaves;
  static constexpr int kBadEventsFile = exit_status::kBadInput;

  // Prints the one error line when there is one; kOk when the game may start. Without
  // `withSaves` (a replay) the store is not opened: the engine keeps its values in memory.
  int Open(const StorageOptions& options, bool withSaves = true);
  // Makes the events file (kBadEventsFile, with its line, when it cannot be made) and gives
  // the engine the store; with the saves, also sends the events where the options and the
  // saves say.
  int AttachTo(engine::Engine& engine);
  const AnalyticsSettings& analytics() const { return analytics_; }
  // Closes the events file; `status` unless the run was fine and the file was not.
  int Finish(int status);

 private:
  struct EventsFile {
    std::string path;
    engine::OutputFile file;
  };

  AnalyticsSettings analytics_;  // its uploader serves the engine's store until that closes
  StorageOptions options_;
  bool b_withSaves_ = true;
  engine::SqliteOpenResult opened_;
  std::string eventsPath_;
  std::shared_ptr<EventsFile> eventsOut_;  // shared with the listener, which may outlive us
};
