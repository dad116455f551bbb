// The durable store the Engine owns: the prefs and the event outbox, written together by one
// backend transaction at the end of every frame that changed something, and once more when
// the Engine closes. A failed commit loses nothing: what waits is the latest value of each
// changed key and the unsent events, tried again once a second of frame time (not every
// frame, which would make a full disk cost more each frame). The first failure is one error
// line; so is whatever is still unsaved when the Engine closes, and so is the first time the
// backend drops the oldest unsent events to stay within its bound. A backend that stops (its
// file was replaced under it) says why in its one line, and is not tried again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/Outbox.h"
#include "engine/prefs/OutboxDelivery.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoreBackend.h"

namespace engine {

class SaveStore {
 public:
  static constexpr float kRetrySeconds = 1;  // between tries while the backend fails
  // How long events the collector has may stay in the outbox when nothing else is written.
  static constexpr float kDeliveredWaitSeconds = 1;

  // Starts on a MemoryStoreBackend holding nothing.
  SaveStore(const FrameClock& clock, Log& log);

  Prefs& prefs() { return prefs_; }
  Outbox& outbox() { return outbox_; }
  StoreBackend& backend() { return *backend_; }

  // Moves to `backend`, which holds `stored`; for start-up, before anything is written.
  void Open(std::unique_ptr<StoreBackend> backend, StoredValues stored);
  // Hands `delivery` every event the backend holds, then each commit's once it has landed,
  // and deletes in each commit what it reports delivered; null: nothing is sent. Start-up,
  // after Open. Not owned; Flush ends it.
  void SetDelivery(OutboxDelivery* delivery);
  // Analytics turned off: the next commit empties the outbox.
  void ClearOutbox() { clearOutbox_ = true; }

  // Writes everything changed or recorded since the last commit in one transaction; does
  // nothing when there is nothing to write, or while a failed backend waits for its retry.
  void Commit();
  // The last commit, tried whatever the wait, once the delivery has stopped. True when
  // everything is saved; otherwise one error line says what is lost.
  bool Flush();

 private:
  bool TryCommit(std::string& error);
  void ReportLostEvents();
  void ReportDroppedEvents();

  const FrameClock& clock_;
  Log& log_;
  Prefs prefs_;
  Outbox outbox_;
  std::unique_ptr<StoreBackend> backend_;
  std::vector<PrefChange> changes_;  // reused frame after frame
  OutboxDelivery* delivery_ = nullptr;
  std::vector<int64_t> delivered_;  // taken from the delivery, deleted by the next commit
  float deliveredWaited_ = 0;       // seconds of frame time they have waited for one
  bool clearOutbox_ = false;
  bool failing_ = false;  // so a broken disk is reported once, not every frame
  float retryIn_ = 0;     // seconds of frame time until the next try, while failing
  bool lostReported_ = false;
  bool droppedReported_ = false;
};

}  // namespace engine
