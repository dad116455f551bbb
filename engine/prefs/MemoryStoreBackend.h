// The backend that keeps everything in memory: the Engine's default, so a test's
// `Engine engine;` needs no file. It keeps what was committed, apart from the live values,
// so tests can see what would have reached the disk and how many transactions it took.
// Its size, for the outbox's bound, is that of the events' texts.
#pragma once

#include <deque>

#include "engine/prefs/StoreBackend.h"

namespace engine {

class MemoryStoreBackend : public StoreBackend {
 public:
  explicit MemoryStoreBackend(OutboxBound bound = kOutboxBound) : StoreBackend(bound) {}

  bool Commit(const StoreCommit& commit, std::string& error) override;
  bool ReadUnsent(std::vector<OutboxEvent>& events, std::string& error) override;

  const Prefs::Values& committedPrefs() const { return prefs_; }
  const std::deque<OutboxEvent>& committedEvents() const { return events_; }
  int commitCount() const { return commitCount_; }

 private:
  Prefs::Values prefs_;
  std::deque<OutboxEvent> events_;
  uint64_t eventBytes_ = 0;
  int commitCount_ = 0;
};

}  // namespace engine
