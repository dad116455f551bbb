// Reads the event outbox of a data folder's store without changing what it holds, on a
// read-only folder or mount too: the `scrapbook events` command prints it, and the crash test
// checks it after each kill.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/OutboxEvent.h"

namespace engine {

struct OutboxReadResult {
  std::filesystem::path file;       // the store that was read
  std::vector<OutboxEvent> events;  // in sequence order
  uint64_t dropped = 0;             // older events the outbox's bound dropped, over every run
  std::string error;                // empty when the outbox was read
  bool b_missing = false;           // there is no store there yet
  bool b_notAFolder = false;        // the data folder named is a file, or not a folder
};

OutboxReadResult ReadOutbox(const std::filesystem::path& dataDir);

class SqliteDatabase;
// The outbox of an open store, in sequence order, onto `events`; SQLite's result code.
int ReadOutboxEvents(SqliteDatabase& db, std::vector<OutboxEvent>& events);

}  // namespace engine
