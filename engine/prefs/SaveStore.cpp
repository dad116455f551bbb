/*
 * Gathers the pref changes, pending events and delivered sequence numbers into one backend commit,
 * and clears them only when it succeeds. Commit runs per frame and decides whether a try is due;
 * Flush skips that wait at the end; both go through TryCommit. Open comes first, then SetDelivery,
 * since the delivery is given what the opened backend holds.
 */
#include "engine/prefs/SaveStore.h"

#include <cassert>
#include <string>

#include "engine/prefs/MemoryStoreBackend.h"

namespace engine {

namespace {

// Sixty float steps of 1/60 s fall short of a second by a rounding error: that is a second.
constexpr float kStepSlack = 1e-4f;

// 16777216 as "16 MiB", 2000 as "2000 bytes".
std::string Bytes(uint64_t bytes) {
  // Units are used for exact multiples only, so the figure is never rounded: 2048 gives "2 KiB",
  // 1536 stays "1536 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

SaveStore::SaveStore(const FrameClock& clock, Log& log)
    : clock_(clock), log_(log), outbox_(clock), backend_(std::make_unique<MemoryStoreBackend>()) {}

void SaveStore::Open(std::unique_ptr<StoreBackend> backend, StoredValues stored) {
  // Reset discards pending changes and ContinueAfter moves the numbering, so anything written
  // earlier would be lost or numbered out of step.
  assert(!prefs_.HasChanges() && outbox_.pending().empty() && "open the store before writing");
  backend_ = std::move(backend);
  prefs_.Reset(std::move(stored.prefs));
  outbox_.ContinueAfter(stored.lastSequence);
}

void SaveStore::SetDelivery(OutboxDelivery* delivery) {
  delivery_ = delivery;
  if (!delivery_) return;
  std::vector<OutboxEvent> unsent;
  std::string error;
  if (!backend_->ReadUnsent(unsent, error))
    log_.Write(LogLevel::Alert, error + "; they are sent once it can be read");
  delivery_->Committed(unsent);
}

void SaveStore::Commit() {
  ReportLostEvents();
  if (backend_->stopped()) return;
  if (failing_) {
    // While failing, frames return here before asking the delivery, whose numbers wait until the
    // retry. At 1/60 s a frame, the 60th frame after a failure tries again.
    retryIn_ -= clock_.unscaledDeltaTime;
    if (retryIn_ > kStepSlack) return;
  }
  // Deliveries alone wait up to a second: a frame that changed nothing else commits nothing,
  // however often answers come. A kill meanwhile only sends those events again.
  if (delivery_) delivery_->TakeDelivered(delivered_);
  // Counts from the frame that first finds a delivered number and returns to 0 when none wait. A
  // pref change or new event commits at once and takes them along.
  deliveredWaited_ = delivered_.empty() ? 0 : deliveredWaited_ + clock_.unscaledDeltaTime;
  if (!prefs_.HasChanges() && outbox_.pending().empty() && !clearOutbox_ &&
      deliveredWaited_ < kDeliveredWaitSeconds - kStepSlack)
    return;
  std::string error;
  if (TryCommit(error)) return;
  // A stop found by this very commit is logged here; later frames return at the top, so the line
  // appears once.
  if (backend_->stopped()) {
    log_.Write(LogLevel::Alert, error);
    return;
  }
  if (!failing_) {
    log_.Write(LogLevel::Alert, error + "; the changes are kept and saved as soon as it works");
  }
  failing_ = true;
  retryIn_ = kRetrySeconds;
}

bool SaveStore::Flush() {
  // Finish precedes TryCommit, which then takes the last delivered numbers and deletes those
  // events instead of leaving them to be sent again.
  if (delivery_) delivery_->Finish();
  ReportLostEvents();
  std::string error;
  if (backend_->stopped()) return false;  // its one line said so
  if (!TryCommit(error)) {
    if (backend_->stopped()) {
      log_.Write(LogLevel::Alert, error);
      return false;
    }
    log_.Write(LogLevel::Alert, error + "; " + std::to_string(changes_.size()) +
                                    " changed pref(s) and " +
                                    std::to_string(outbox_.pending().size() + outbox_.lost()) +
                                    " event(s) of this run are not saved");
    return false;
  }
  // The commit landed, yet events the outbox refused were never in it, so the run still counts as
  // not fully saved.
  if (outbox_.lost() == 0) return true;
  log_.Write(LogLevel::Alert,
             std::to_string(outbox_.lost()) + " event(s) of this run could not be kept");
  return false;
}

// On failure nothing is cleared: dirty prefs, pending events, delivered numbers and the clear
// request all go into the next try. With nothing to write it returns true without touching the
// backend.
bool SaveStore::TryCommit(std::string& error) {
  if (delivery_) delivery_->TakeDelivered(delivered_);
  if (!prefs_.HasChanges() && outbox_.pending().empty() && delivered_.empty() && !clearOutbox_)
    return true;
  changes_.clear();
  prefs_.CollectChanges(changes_);
  if (!backend_->Commit({changes_, outbox_.pending(), delivered_, clearOutbox_}, error))
    return false;
  // `pending()` is a view of the outbox's own list, so the delivery must get it before
  // MarkCommitted empties that list.
  if (delivery_) delivery_->Committed(outbox_.pending());
  delivered_.clear();
  deliveredWaited_ = 0;
  clearOutbox_ = false;
  failing_ = false;
  prefs_.MarkCommitted();
  outbox_.MarkCommitted();
  ReportDroppedEvents();
  return true;
}

void SaveStore::ReportDroppedEvents() {
  if (droppedReported_ || backend_->droppedEvents() == 0) return;
  droppedReported_ = true;
  if (backend_->firstDropReason() == StoreBackend::DropReason::kDiskFull) {
    log_.Write(LogLevel::Alert,
               "the disk of the save file is nearly full: the oldest unsent events are dropped "
               "to make room for the saves, and counted");
    return;
  }
  const OutboxBound& bound = backend_->outboxBound();
  log_.Write(LogLevel::Alert, "the event outbox is full (it keeps " +
                                  std::to_string(bound.maxEvents) + " unsent events and " +
                                  Bytes(bound.maxBytes) +
                                  " at most): the oldest are dropped to make room, and counted");
}

// Commit calls this before its early returns, so a loss is reported even while the backend is
// failing or stopped.
void SaveStore::ReportLostEvents() {
  if (lostReported_ || outbox_.lost() == 0) return;
  lostReported_ = true;
  log_.Write(LogLevel::Alert,
             outbox_.firstLoss() == Outbox::Loss::kNumbersUsedUp
                 ? "the event outbox has used every sequence number up to " +
                       std::to_string(outbox_.lastSequence()) +
                       " (was the save file edited?); later events are not kept"
                 : std::to_string(Outbox::kMaxPending) +
                       " events wait for the save file already; later events are not kept "
                       "until it can be written");
}

}  // namespace engine
