/*
 * Applies each commit to the prefs map and event queue in memory and keeps a running byte total
 * for the bound. Order matters: new events join the queue before clearing, removal of delivered
 * ones and trimming, so a clearing commit discards its own events too.
 */
#include "engine/prefs/MemoryStoreBackend.h"

#include <set>

namespace engine {

namespace {

uint64_t TextBytes(const OutboxEvent& event) {
  return event.service.size() + event.name.size() + event.fields.size();
}

}  // namespace

bool MemoryStoreBackend::Commit(const StoreCommit& commit, std::string&) {
  for (const PrefChange& change : commit.changes) {
    if (change.value) {
      prefs_.insert_or_assign(std::string(change.key), *change.value);
    } else {
      prefs_.erase(std::string(change.key));
    }
  }
  for (const OutboxEvent& event : commit.events) {
    events_.push_back(event);
    eventBytes_ += TextBytes(event);
  }
  if (commit.clearOutbox) {
    events_.clear();
    eventBytes_ = 0;
  }
  if (!commit.delivered.empty()) {
    const std::set<int64_t> delivered(commit.delivered.begin(), commit.delivered.end());
    std::erase_if(events_, [&](const OutboxEvent& event) {
      if (!delivered.count(event.sequence)) return false;
      eventBytes_ -= TextBytes(event);
      return true;
    });
  }
  // Trimming comes last, so delivered events free room before an unsent one is dropped. With a
  // limit of 3 events and 5 held, the front two go and 2 is counted.
  uint64_t dropped = 0;
  while (!events_.empty() &&
         (events_.size() > outboxBound().maxEvents || eventBytes_ > outboxBound().maxBytes)) {
    eventBytes_ -= TextBytes(events_.front());
    events_.pop_front();
    ++dropped;
  }
  CountDropped(dropped);
  ++commitCount_;
  return true;
}

bool MemoryStoreBackend::ReadUnsent(std::vector<OutboxEvent>& events, std::string&) {
  events.insert(events.end(), events_.begin(), events_.end());
  return true;
}

}  // namespace engine
