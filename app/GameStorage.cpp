#include "app/GameStorage.h"

#include <cstdio>

#include "engine/main/Engine.h"
#include "engine/prefs/MemoryStoreBackend.h"
#include "engine/prefs/OutboxEvent.h"
#include "platform/sqlite/DataDirectory.h"

int GameStorage::Open(const StorageOptions& options, bool withSaves) {
  options_ = options;
  b_withSaves_ = withSaves;
  // The store first: a game refused because another one holds it must not touch that one's
  // files, its --events-out file among them.
  if (withSaves) opened_ = engine::SqliteStoreBackend::Open(engine::DataDirectory(options.dataDir));
  if (!opened_.error.empty()) std::fprintf(stderr, "error: %s\n", opened_.error.c_str());
  if (opened_.b_inUse) return kStoreInUse;
  eventsPath_ = options.eventsOut;
  return kOk;
}

int GameStorage::AttachTo(engine::Engine& engine) {
  if (!eventsPath_.empty()) {
    eventsOut_ = std::make_shared<EventsFile>();
    eventsOut_->path = eventsPath_;
    if (!eventsOut_->file.Open(eventsPath_)) {
      std::fprintf(stderr, "error: cannot write the events file %s (%s)\n", eventsPath_.c_str(),
                   eventsOut_->file.problem().c_str());
      eventsOut_.reset();
      return kBadEventsFile;
    }
  }
  // Without a backend (a read-only or unreadable store) the game plays on what could be read,
  // and saves nothing.
  std::unique_ptr<engine::StoreBackend> backend = std::move(opened_.backend);
  if (!backend) backend = std::make_unique<engine::MemoryStoreBackend>();
  engine.store().Open(std::move(backend), std::move(opened_.stored));
  if (b_withSaves_) analytics_.Apply(engine, options_.analytics);
  if (!eventsOut_) return kOk;
  // Each line reaches the file at once: a replay reads what happened even if the game is
  // killed. A line that does not fit is cut back off, and none follows it.
  engine.store().outbox().SetListener([events = eventsOut_](const engine::OutboxEvent& event) {
    if (events->file.failed()) return;
    if (events->file.Write(engine::ToJsonLine(event) + '\n')) return;
    std::fprintf(stderr,
                 "error: cannot write the events file %s (%s); it holds the events before, and "
                 "the game plays on\n",
                 events->path.c_str(), events->file.problem().c_str());
  });
  return kOk;
}

int GameStorage::Finish(int status) {
  if (!eventsOut_) return status;
  const bool failedBefore = eventsOut_->file.failed();
  if (!eventsOut_->file.Close() && !failedBefore)
    std::fprintf(stderr, "error: cannot write the events file %s (%s)\n", eventsOut_->path.c_str(),
                 eventsOut_->file.problem().c_str());
  return status == kOk && eventsOut_->file.failed() ? kBadEventsFile : status;
}
