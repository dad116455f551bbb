// The durable store the Engine owns: the prefs and the event outbox, written together by one
// backend transaction at the end of every frame that changed something, and once more when
// the Engine goes away. A failed commit loses nothing: it is kept and tried again next frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/Outbox.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoreBackend.h"

namespace engine {

class SaveStore {
 public:
  // Starts on a MemoryStoreBackend holding nothing.
  SaveStore(const FrameClock& clock, Log& log);

  Prefs& prefs() { return prefs_; }
  Outbox& outbox() { return outbox_; }
  StoreBackend& backend() { return *backend_; }

  // Moves to `backend`, which holds `stored`; for start-up, before anything is written.
  void Open(std::unique_ptr<StoreBackend> backend, StoredValues stored);
  // Writes everything changed or recorded since the last commit in one transaction; does
  // nothing when there is nothing to write.
  void Commit();

 private:
  Log& log_;
  Prefs prefs_;
  Outbox outbox_;
  std::unique_ptr<StoreBackend> backend_;
  std::vector<PrefChange> changes_;  // reused frame after frame
  bool b_failing_ = false;           // so a broken disk is reported once, not every frame
};

}  // namespace engine
