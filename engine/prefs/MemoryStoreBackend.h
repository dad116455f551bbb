// The backend that keeps everything in memory: the Engine's default, so a test's
// `Engine engine;` needs no file. It keeps what was committed, apart from the live values,
// so tests can see what would have reached the disk and how many transactions it took.
#pragma once

#include <vector>

#include "engine/prefs/StoreBackend.h"

namespace engine {

class MemoryStoreBackend : public StoreBackend {
 public:
  bool Commit(const StoreCommit& commit, std::string& error) override;

  const Prefs::Values& committedPrefs() const { return prefs_; }
  const std::vector<OutboxEvent>& committedEvents() const { return events_; }
  int commitCount() const { return commitCount_; }

 private:
  Prefs::Values prefs_;
  std::vector<OutboxEvent> events_;
  int commitCount_ = 0;
};

}  // namespace engine
