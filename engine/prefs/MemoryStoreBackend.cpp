/*
 * Applies commits to in-memory containers and always succeeds.
 */
#include "engine/prefs/MemoryStoreBackend.h"

namespace engine {

bool MemoryStoreBackend::Commit(const StoreCommit& commit, std::string&) {
  for (const PrefChange& change : commit.changes) {
    // A change without a value is a deletion; erasing an absent key does nothing.
    if (change.value) {
      prefs_.insert_or_assign(std::string(change.key), *change.value);
    } else {
      prefs_.erase(std::string(change.key));
    }
  }
  events_.insert(events_.end(), commit.events.begin(), commit.events.end());
  ++commitCount_;
  return true;
}

}  // namespace engine
