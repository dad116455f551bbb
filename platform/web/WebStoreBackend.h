// The browser's store: the prefs and the event outbox kept in localStorage under one key
// (kKey), as the one JSON text of SavedGame. Each commit writes that value once, synchronously,
// so a closed tab keeps each frame wholly in or wholly out. A value that cannot be read is kept
// aside under "<kKey>.bad-<date>", as the desktop keeps a bad file aside, and the game starts
// fresh with one line to show; a storage the page may not use saves nothing this visit.
// One tab of the page owns the save (the page holds a Web Lock for it): a second tab reads it
// and plays on from it without writing, so neither tab's progress is lost to the other's
// rewrite. A commit that storage refuses (full, or no longer allowed) is told on the page
// once, and the line goes when saving works again. The browser entry point opens it.
#pragma once

#include <memory>
#include <string>

#include "engine/prefs/StoreBackend.h"
#include "platform/web/SavedGame.h"

namespace platform::web {

class WebStoreBackend;

struct WebStoreOpenResult {
  // Null: nothing is kept this visit. Another tab's store keeps its changes in memory only.
  std::unique_ptr<engine::StoreBackend> backend;
  engine::StoredValues stored;
  std::string error;   // the one line for the console; empty when the store opened cleanly
  std::string notice;  // the same, in the player's words, for the page
};

class WebStoreBackend : public engine::StoreBackend {
 public:
  static constexpr const char* kKey = "scrapbook.save";

  // `owner`: this tab holds the save; otherwise it only reads it.
  static WebStoreOpenResult Open(bool owner);

  bool Commit(const engine::StoreCommit& commit, std::string& error) override;
  bool ReadUnsent(std::vector<engine::OutboxEvent>& events, std::string& error) override;

 private:
  explicit WebStoreBackend(SavedGame saved)
      : engine::StoreBackend(SavedGame::kOutboxBound), saved_(std::move(saved)) {}

  SavedGame saved_;         // what localStorage holds
  bool b_failing_ = false;  // the page has been told that saving fails
};

}  // namespace platform::web
