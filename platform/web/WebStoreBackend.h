// The browser's store: the prefs and the event outbox kept in localStorage under one key
// (kKey), as the one JSON text of SavedGame. Each commit writes that value once, synchronously,
// so a closed tab keeps each frame wholly in or wholly out. A value that cannot be read is kept
// aside under "<kKey>.bad-<date>", as the desktop keeps a bad file aside, and the game starts
// fresh with one line to show; a storage the page may not use saves nothing this visit.
// The web player opens it at start-up.
#pragma once

#include <memory>
#include <string>

#include "engine/prefs/StoreBackend.h"
#include "platform/web/SavedGame.h"

namespace platform::web {

class WebStoreBackend;

struct WebStoreOpenResult {
  std::unique_ptr<WebStoreBackend> backend;  // null: nothing is saved this visit
  engine::StoredValues stored;
  std::string error;  // the one line to show; empty when the store opened cleanly
};

class WebStoreBackend : public engine::StoreBackend {
 public:
  static constexpr const char* kKey = "scrapbook.save";

  static WebStoreOpenResult Open();

  bool Commit(const engine::StoreCommit& commit, std::string& error) override;
  bool ReadUnsent(std::vector<engine::OutboxEvent>& events, std::string& error) override;

 private:
  explicit WebStoreBackend(SavedGame saved)
      : engine::StoreBackend(SavedGame::kOutboxBound), saved_(std::move(saved)) {}

  SavedGame saved_;  // what localStorage holds
};

}  // namespace platform::web
