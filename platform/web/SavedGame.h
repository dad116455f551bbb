// The browser's save as one text: the prefs and the event outbox in a JSON object that the
// localStorage backend keeps under one key and rewrites whole at each commit, so a tab closed
// at any moment keeps every frame wholly in or wholly out. Each pref keeps its type:
//   {"format":1,"prefs":{"coins":{"int":3},"volume":{"float":0.5},"name":{"string":"Ann"}},
//    "outbox":[{"seq":1,"wallTimeMs":...,"frame":3,"service":"...","event":"...","fields":{}}]}
// A float that is not finite is kept as the text "nan", "inf" or "-inf". The events are the
// same JSON lines that --events-out writes on the desktop, with the session that recorded
// each; "lastSeq" is the number of the newest event recorded, kept apart since the events the
// collector has are deleted. "outboxDropped", when there is one,
// counts the oldest events that the outbox's bound has dropped. That bound is far below the
// desktop's: the whole text is written at each commit, and a full localStorage would refuse
// the player's progress with it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/StoreBackend.h"

namespace platform::web {

class SavedGame {
 public:
  static constexpr int kFormatVersion = 1;
  static constexpr engine::OutboxBound kOutboxBound{2000, 256 << 10};  // bytes of event lines

  // The save `text` holds, or nothing with the reason in `reason` when it cannot be used.
  static std::optional<SavedGame> Parse(std::string_view text, std::string& reason);

  // What the store opens with.
  engine::StoredValues Stored() const { return {prefs_, lastSequence_}; }
  // The save after `commit`, with the oldest events dropped that the bound asks for; returns
  // how many were.
  uint64_t Apply(const engine::StoreCommit& commit);
  std::string Text() const;
  uint64_t droppedEvents() const { return dropped_; }
  // The outbox's events, oldest first.
  std::vector<engine::OutboxEvent> Events() const;

 private:
  struct Saved {
    engine::OutboxEvent event;
    std::string line;  // as the text holds it
  };
  void AppendEvent(const engine::OutboxEvent& event);

  engine::Prefs::Values prefs_;
  std::deque<Saved> events_;  // the outbox, oldest first
  uint64_t eventBytes_ = 0;   // of their lines
  int64_t lastSequence_ = 0;
  uint64_t dropped_ = 0;
};

}  // namespace platform::web
