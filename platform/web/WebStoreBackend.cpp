/*
 * Loads the saved game from localStorage once and writes it back whole on each commit. Two
 * JavaScript helpers turn storage exceptions into return values, so the C++ sees plain failures.
 * Open chooses between no backend, one in memory and a WebStoreBackend, by what it read and
 * whether this tab is the owner. After that Commit builds on its own copy, saved_, without reading
 * storage again, which is right only while no other tab writes the key.
 */
#include "platform/web/WebStoreBackend.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <ctime>

#include "engine/prefs/MemoryStoreBackend.h"
#include "platform/web/PageBridge.h"

// localStorage's calls, each of which throws where the page may not use storage (or it is
// full). Get returns a string for free(), null when the key is missing, and sets `failed`.
// (JavaScript bodies: clang-format would split their `===`.)
// clang-format off
EM_JS(char*, scrapbook_storage_get, (const char* key, int* failed), {
  var value;
  try {
    value = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    HEAP32[failed >> 2] = 1;
    return 0;
  }
  if (value === null) return 0;
  var size = lengthBytesUTF8(value) + 1;
  var text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

EM_JS(int, scrapbook_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace platform::web {

namespace {

bool Store(const std::string& key, const std::string& value) {
  return scrapbook_storage_set(key.c_str(), value.c_str()) != 0;
}

// The time is UTC, to the second; its 15 characters and the terminator fit the buffer.
std::string AsideKey() {
  char date[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", std::gmtime(&now));
  return std::string(WebStoreBackend::kKey) + ".bad-" + date;
}

}  // namespace

WebStoreOpenResult WebStoreBackend::Open(bool owner) {
  WebStoreOpenResult result;
  // Must start at 0: the helper writes it only when storage throws, and a null text alone can also
  // mean that the key is missing.
  int failed = 0;
  char* text = scrapbook_storage_get(kKey, &failed);
  if (failed) {
    result.error = "the browser's storage cannot be used here; progress will not be saved";
    result.notice = "This browser keeps no saves for this page: progress here is not saved.";
    return result;
  }
  // A missing key is a new game, not a bad save, so it skips Parse and gets an empty SavedGame.
  const std::string value = text ? text : "";
  std::free(text);
  std::string reason;
  std::optional<SavedGame> saved = text ? SavedGame::Parse(value, reason) : SavedGame{};
  if (!owner) {
    // The owner keeps aside a value that cannot be read; this tab starts fresh beside it.
    if (saved) result.stored = saved->Stored();
    result.backend = std::make_unique<engine::MemoryStoreBackend>();
    result.error = "another tab holds the save; this one plays without saving";
    result.notice =
        "Scrapbook is open in another tab, which keeps the save: progress here is not saved.";
    return result;
  }
  if (saved) {
    result.stored = saved->Stored();
    // The constructor is private, so std::make_unique could not call it.
    result.backend.reset(new WebStoreBackend(std::move(*saved)));
    return result;
  }
  const std::string what =
      std::string("the saved game (localStorage \"") + kKey + "\") cannot be used (" + reason + ")";
  const std::string aside = AsideKey();
  // The order matters: the copy is written first, and if that fails the || stops before kKey is
  // overwritten, leaving the unreadable value in place.
  if (!Store(aside, value) || !Store(kKey, SavedGame{}.Text())) {
    result.error = what + " and could not be kept aside; progress will not be saved";
    result.notice = "The saved game could not be read or kept aside: progress here is not saved.";
    return result;
  }
  result.error = what + "; it was kept as \"" + aside + "\" and the game starts fresh";
  result.notice = "The saved game could not be read: it was kept aside, and the game starts fresh.";
  result.backend.reset(new WebStoreBackend(SavedGame{}));
  return result;
}

bool WebStoreBackend::Commit(const engine::StoreCommit& commit, std::string& error) {
  // Changes go to a copy, so a refused write leaves saved_ equal to what storage still holds, and
  // the dropped events are counted only once the write succeeds.
  SavedGame next = saved_;
  const uint64_t dropped = next.Apply(commit);
  if (!Store(kKey, next.Text())) {
    error = std::string("could not save to the browser's storage (localStorage \"") + kKey +
            "\": full, or no longer allowed)";
    if (!b_failing_)
      ReportNotice("The browser's storage is full or closed to this page: progress is not saved.");
    b_failing_ = true;
    return false;
  }
  if (b_failing_) ReportNotice("");  // saving works again
  b_failing_ = false;
  saved_ = std::move(next);
  CountDropped(dropped);
  return true;
}

// Answers from saved_ and appends, keeping what `events` already holds.
bool WebStoreBackend::ReadUnsent(std::vector<engine::OutboxEvent>& events, std::string&) {
  const std::vector<engine::OutboxEvent> saved = saved_.Events();
  events.insert(events.end(), saved.begin(), saved.end());
  return true;
}

}  // namespace platform::web
