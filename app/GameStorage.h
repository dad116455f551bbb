// The save store of one run of the game: opens <data dir>/prefs.sqlite before the engine
// starts and hands it to the engine, with the --events-out file as the outbox's listener.
// A bad store file costs one error line and an empty store; a store that another running
// scrapbook holds stops this one before it starts. The events go where AnalyticsSettings says.
#pragma once

#include <cstdio>
#include <memory>

#include "app/StorageOptions.h"
#include "engine/prefs/sqlite/SqliteStoreBackend.h"

namespace engine {
class Engine;
}

class GameStorage {
 public:
  static constexpr int kOk = 0;
  static constexpr int kStoreInUse = 1;
  static constexpr int kBadEventsFile = 2;

  // Prints the one error line when there is one; kOk when the game may start. Without
  // `withSaves` (a replay) the store is not opened: the engine keeps its values in memory.
  int Open(const StorageOptions& options, bool withSaves = true);
  // With the saves, also sends the events where the options and the saves say.
  void AttachTo(engine::Engine& engine);
  const AnalyticsSettings& analytics() const { return analytics_; }

 private:
  AnalyticsSettings analytics_;  // its uploader serves the engine's store until that closes
  StorageOptions options_;
  bool b_withSaves_ = true;
  engine::SqliteOpenResult opened_;
  std::shared_ptr<std::FILE> eventsOut_;  // shared with the listener, which may outlive us
};
