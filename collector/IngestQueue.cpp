/*
 * Hands batches from many calling threads to one writer thread and brings each result back through
 * a promise. Submit adds a batch under the mutex and blocks on its future; Write takes all that
 * waits at once, and WriteGroup stores it with one call and divides the answer among the batches.
 * The store is called with the mutex released, so new batches can line up during a write.
 */
#include "collector/IngestQueue.h"

#include "collector/SeqSet.h"

namespace collector {

namespace {

IngestResult Busy() {
  IngestResult busy;
  busy.kind = IngestResult::kBusy;
  return busy;
}

}  // namespace

IngestQueue::IngestQueue(EventStore& store, size_t maxWaitingEvents)
    : store_(store), maxWaitingEvents_(maxWaitingEvents), writer_([this] { Write(); }) {}

IngestQueue::~IngestQueue() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the writer cannot miss it between testing its condition and going to
    // sleep. From here on Submit answers busy.
    b_stopping_ = true;
  }
  arrived_.notify_all();
  writer_.join();
}

IngestResult IngestQueue::Submit(std::vector<CollectedEvent> events) {
  std::future<IngestResult> done;
  {
    std::lock_guard lock(mutex_);
    // An empty queue takes a batch of any size; otherwise one larger than the limit would be
    // turned away on each try.
    if (b_stopping_ || (waitingEvents_ > 0 && waitingEvents_ + events.size() > maxWaitingEvents_))
      return Busy();
    waitingEvents_ += events.size();
    Waiting& waiting = waiting_.emplace_back();
    waiting.events = std::move(events);
    done = waiting.done.get_future();
  }
  arrived_.notify_one();
  return done.get();
}

void IngestQueue::Write() {
  std::chrono::steady_clock::time_point lastWrite{};
  for (;;) {
    std::vector<Waiting> group;
    {
      std::unique_lock lock(mutex_);
      arrived_.wait(lock, [this] { return b_stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;  // stopping, and nothing left
      // A store that wants few writes gets at most one per gathering time; batches that
      // arrive meanwhile join the next.
      if (!b_stopping_)
        arrived_.wait_until(lock, lastWrite + store_.GatherTime(), [this] { return b_stopping_; });
      for (Waiting& waiting : waiting_) group.push_back(std::move(waiting));
      waiting_.clear();
      waitingEvents_ = 0;
    }
    lastWrite = std::chrono::steady_clock::now();
    WriteGroup(group);
  }
}

void IngestQueue::WriteGroup(std::vector<Waiting>& group) {
  std::vector<CollectedEvent> events;
  for (Waiting& waiting : group)
    for (CollectedEvent& event : waiting.events) events.push_back(std::move(event));
  std::vector<bool> isNew;
  std::string error;
  const bool stored = store_.Store(events, isNew, error);
  // Moving the events out left each batch's vector at its old length, which still marks its share:
  // after batches of 3 and 2 events, the second owns indexes 3 and 4.
  size_t at = 0;
  for (Waiting& waiting : group) {
    IngestResult result;
    SeqSet seqs;
    for (size_t i = 0; i < waiting.events.size(); ++i, ++at) {
      seqs.Insert(events[at].seq);
      (isNew[at] ? result.stored : result.duplicates) += 1;
    }
    if (stored) {
      result.acked = seqs.Ranges();
    } else {
      result = IngestResult();
      result.kind = IngestResult::kFailed;
      result.error = error;
    }
    waiting.done.set_value(std::move(result));
  }
}

}  // namespace collector
