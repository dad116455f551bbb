// The browser's save as one text: the prefs and the event outbox in a JSON object that the
// localStorage backend keeps under one key and rewrites whole at each commit, so a tab closed
// at any moment keeps every frame wholly in or wholly out. Each pref keeps its type:
//   {"format":1,"prefs":{"coins":{"int":3},"volume":{"float":0.5},"name":{"string":"Ann"}},
//    "outbox":[{"seq":1,"wallTimeMs":...,"frame":3,"service":"...","event":"...","fields":{}}]}
// A float that is not finite is kept as the text "nan", "inf" or "-inf". The events are the
// same JSON lines that --events-out writes on the desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/StoreBackend.h"

namespace platform::web {

class SavedGame {
 public:
  static constexpr int kFormatVersion = 1;

  // The save `text` holds, or nothing with the reason in `reason` when it cannot be used.
  static std::optional<SavedGame> Parse(std::string_view text, std::string& reason);

  // What the store opens with.
  engine::StoredValues Stored() const { return {prefs_, lastSequence_}; }
  // The save after `commit`.
  void Apply(const engine::StoreCommit& commit);
  std::string Text() const;

 private:
  engine::Prefs::Values prefs_;
  std::string events_;  // the outbox's event lines, joined by commas
  int64_t lastSequence_ = 0;
};

}  // namespace platform::web
