#include "app/GameStorage.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryStoreBackend.h"
#include "engine/prefs/OutboxEvent.h"
#include "engine/prefs/sqlite/DataDirectory.h"

int GameStorage::Open(const StorageOptions& options, bool withSaves) {
  options_ = options;
  b_withSaves_ = withSaves;
  // The store first: a game refused because another one holds it must not touch that one's
  // files, its --events-out file among them.
  if (withSaves) opened_ = engine::SqliteStoreBackend::Open(engine::DataDirectory(options.dataDir));
  if (!opened_.error.empty()) std::fprintf(stderr, "error: %s\n", opened_.error.c_str());
  if (opened_.b_inUse) return kStoreInUse;
  if (!options.eventsOut.empty()) {
    std::FILE* file = std::fopen(options.eventsOut.c_str(), "w");
    if (!file) {
      std::fprintf(stderr, "error: cannot write the events file %s (%s)\n",
                   options.eventsOut.c_str(), std::strerror(errno));
      return kBadEventsFile;
    }
    eventsOut_.reset(file, std::fclose);  // never a null FILE: its deleter would close it
  }
  return kOk;
}

void GameStorage::AttachTo(engine::Engine& engine) {
  // Without a backend (a read-only or unreadable store) the game plays on what could be read,
  // and saves nothing.
  std::unique_ptr<engine::StoreBackend> backend = std::move(opened_.backend);
  if (!backend) backend = std::make_unique<engine::MemoryStoreBackend>();
  engine.store().Open(std::move(backend), std::move(opened_.stored));
  if (b_withSaves_) analytics_.Apply(engine, options_.analytics);
  if (!eventsOut_) return;
  engine.store().outbox().SetListener([file = eventsOut_](const engine::OutboxEvent& event) {
    std::string line = engine::ToJsonLine(event) + '\n';
    std::fwrite(line.data(), 1, line.size(), file.get());
    std::fflush(file.get());  // a replay reads what happened even if the game is killed
  });
}
