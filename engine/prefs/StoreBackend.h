// Where the preference store keeps its values and the outbox its events between runs.
// SaveStore gives a backend at most one commit per frame: all of it must land, or none.
// Backends: MemoryStoreBackend (tests, the Engine's default), SqliteStoreBackend (native) and
// WebStoreBackend (the browser).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/prefs/OutboxBound.h"
#include "engine/prefs/OutboxEvent.h"
#include "engine/prefs/Prefs.h"

namespace engine {

// What a backend holds when it is opened.
struct StoredValues {
  Prefs::Values prefs;
  int64_t lastSequence = 0;  // of the newest event in the outbox; 0 when there is none
};

// One frame's writes (or several frames', after a failed commit).
struct StoreCommit {
  std::span<const PrefChange> changes;
  std::span<const OutboxEvent> events;
  std::span<const int64_t> delivered = {};  // events the collector has: they leave the outbox
  bool clearOutbox = false;                 // analytics turned off: every event leaves it
};

class StoreBackend {
 public:
  explicit StoreBackend(OutboxBound bound = kOutboxBound) : bound_(bound) {}
  virtual ~StoreBackend() = default;
  // True when every change and event is stored, and the oldest events dropped that the
  // bound asks for; otherwise nothing of it is, and `error` says why, naming the file.
  virtual bool Commit(const StoreCommit& commit, std::string& error) = 0;
  // The events the outbox holds, oldest first, for a sender to deliver. A backend that keeps
  // none (or cannot be read) gives none.
  virtual bool ReadUnsent(std::vector<OutboxEvent>& events, std::string& error) {
    (void)events;
    (void)error;
    return true;
  }

  // Why the oldest unsent events are dropped: to stay within the bound, or to leave the
  // disk room for the prefs.
  enum class DropReason { kBound, kDiskFull };

  // True once the backend takes no commit any more this run (its file was replaced under
  // it): the error of the commit that found it out said why, and nothing is tried again.
  bool stopped() const { return stopped_; }

  const OutboxBound& outboxBound() const { return bound_; }
  // Events dropped since the backend was opened, and why the first of them were.
  uint64_t droppedEvents() const { return dropped_; }
  DropReason firstDropReason() const { return firstDropReason_; }

 protected:
  void Stop() { stopped_ = true; }
  void CountDropped(uint64_t events, DropReason reason = DropReason::kBound) {
    if (dropped_ == 0) firstDropReason_ = reason;
    dropped_ += events;
  }

 private:
  OutboxBound bound_;
  uint64_t dropped_ = 0;
  DropReason firstDropReason_ = DropReason::kBound;
  bool stopped_ = false;
};

}  // namespace engine
