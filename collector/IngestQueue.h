// Between the HTTP threads and the store: each request's batch waits here, and one writer
// thread writes whatever has gathered as one write (one SQLite transaction, one ClickHouse
// insert), so many small batches cost few writes. A request is answered once its batch is
// written: what the collector acknowledges is stored. When more events wait than the queue
// holds, a batch is turned away at once (the game tries again later) instead of waiting.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "collector/CollectedEvent.h"
#include "collector/EventStore.h"

namespace collector {

struct IngestResult {
  enum Kind { kStored, kBusy, kFailed } kind = kStored;
  int64_t stored = 0;      // events new to the store
  int64_t duplicates = 0;  // events it held already (or that came twice in the batch)
  std::vector<std::pair<int64_t, int64_t>> acked;  // the batch's seqs, as [first, last] ranges
  std::string error;                               // kFailed: why the store did not take it
};

class IngestQueue {
 public:
  IngestQueue(EventStore& store, size_t maxWaitingEvents);
  ~IngestQueue();  // writes what waits, then stops the writer

  // Blocks until the batch is written or refused. Safe from any thread.
  IngestResult Submit(std::vector<CollectedEvent> events);

 private:
  struct Waiting {
    std::vector<CollectedEvent> events;
    std::promise<IngestResult> done;
  };
  void Write();
  void WriteGroup(std::vector<Waiting>& group);

  EventStore& store_;
  const size_t maxWaitingEvents_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Waiting> waiting_;
  size_t waitingEvents_ = 0;
  bool b_stopping_ = false;
  std::thread writer_;  // last: started once everything it uses is
};

}  // namespace collector
