#include "engine/prefs/MemoryStoreBackend.h"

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

}  // namespace engine
