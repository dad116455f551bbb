#include "engine/prefs/SaveStore.h"

#include <cassert>
#include <string>

#include "engine/prefs/MemoryStoreBackend.h"

namespace engine {

SaveStore::SaveStore(const FrameClock& clock, Log& log)
    : log_(log), outbox_(clock), backend_(std::make_unique<MemoryStoreBackend>()) {}

void SaveStore::Open(std::unique_ptr<StoreBackend> backend, StoredValues stored) {
  assert(!prefs_.HasChanges() && outbox_.pending().empty() && "open the store before writing");
  backend_ = std::move(backend);
  prefs_.Reset(std::move(stored.prefs));
  outbox_.ContinueAfter(stored.lastSequence);
}

void SaveStore::Commit() {
  if (!prefs_.HasChanges() && outbox_.pending().empty()) return;
  changes_.clear();
  prefs_.CollectChanges(changes_);
  std::string error;
  if (!backend_->Commit({changes_, outbox_.pending()}, error)) {
    if (!b_failing_) {
      log_.Write(LogLevel::Error, error + "; the changes are kept and saved as soon as it works");
    }
    b_failing_ = true;
    return;
  }
  b_failing_ = false;
  prefs_.MarkCommitted();
  outbox_.MarkCommitted();
}

}  // namespace engine
