/*
 * Reads the stored events and the count of dropped ones into one result, for a store of either
 * format. ReadOutbox first rules out a wrong folder, a missing store and an unreadable one, each
 * with its own message, and only then opens the database. From there one result code runs through
 * every step, so the first failure skips the rest and decides the error text. ReadOutboxEvents
 * does the row reading alone and works on a connection somebody else opened.
 */
#include "platform/sqlite/OutboxReader.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteStatement.h"
#include "platform/sqlite/SqliteStoreBackend.h"
#include "platform/sqlite/StoreAccess.h"

namespace engine {

namespace {

// A store that has never dropped an event may have no such table.
int ReadDropped(SqliteDatabase& db, uint64_t& dropped) {
  std::string text;
  int rc = db.QueryText("SELECT count(*) FROM sqlite_master WHERE name = 'outbox_dropped'", text);
  // Returns SQLITE_OK with `dropped` untouched when there is no such table; querying it would be
  // an error.
  if (rc != SQLITE_OK || text == "0") return rc;
  text = "0";
  rc = db.QueryText("SELECT coalesce(max(events), 0) FROM outbox_dropped", text);
  dropped = std::strtoull(text.c_str(), nullptr, 10);
  return rc;
}

}  // namespace

int ReadOutboxEvents(SqliteDatabase& db, std::vector<OutboxEvent>& events) {
  std::string sessions;  // a file of the first format has none
  // The count is "1" when the column exists and "0" when not; naming a missing column would make
  // Prepare fail.
  int rc = db.QueryText("SELECT count(*) FROM pragma_table_info('outbox') WHERE name = 'session'",
                        sessions);
  SqliteStatement rows;
  if (rc == SQLITE_OK) {
    // The constant '' keeps the column count the same, so column 6 can be read below in both
    // formats.
    rc = rows.Prepare(db, sessions == "1" ? "SELECT seq, wall_time_ms, frame, service, event,"
                                            " fields, session FROM outbox ORDER BY seq"
                                          : "SELECT seq, wall_time_ms, frame, service, event,"
                                            " fields, '' FROM outbox ORDER BY seq");
  }
  if (rc != SQLITE_OK) return rc;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    OutboxEvent& event = events.emplace_back();
    event.sequence = rows.ColumnInt64(0);
    event.wallTimeMs = rows.ColumnInt64(1);
    event.frame = static_cast<uint64_t>(rows.ColumnInt64(2));
    event.service = rows.ColumnText(3);
    event.name = rows.ColumnText(4);
    event.fields = rows.ColumnText(5);
    event.session = rows.ColumnText(6);
  }
  // Rows read before an error stay in `events`; the caller decides whether to keep them.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OutboxReadResult ReadOutbox(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  OutboxReadResult result;
  result.file = dataDir / SqliteStoreBackend::kFileName;
  const fs::path& file = result.file;
  std::error_code ec;
  const fs::file_status folder = fs::status(dataDir, ec);
  // A folder that does not exist passes here; only something that is there and is no folder is
  // refused.
  if (fs::exists(folder) && !fs::is_directory(folder)) {
    result.b_notAFolder = true;
    result.error = dataDir.string() + " is not a folder; --data-dir names the folder of the saves";
    return result;
  }
  const StoreAccess access = CheckStoreAccess(file);
  if (access.kind == StoreAccess::kMissing) {
    result.b_missing = true;
    result.error = "there is no save file " + file.string() + " yet";
    return result;
  }
  if (access.kind == StoreAccess::kUnreadable || access.kind == StoreAccess::kNotAFile) {
    result.error = "cannot read the events in " + file.string() + " (" + access.reason + ")";
    return result;
  }
  SqliteDatabase db;
  // Read-write where it may, only so SQLite may finish a journal a killed game left; nothing
  // is written here. Exclusive, like the game, so no shared-memory file appears beside it.
  int rc = access.kind == StoreAccess::kReadOnly ? db.OpenReadOnly(file)
                                                 : db.Open(file, SQLITE_OPEN_READWRITE);
  // Waits up to 250 ms for another connection's lock before SQLite reports busy.
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db.handle(), 250);
  if (rc == SQLITE_OK) rc = db.Exec("PRAGMA locking_mode=EXCLUSIVE");
  if (rc == SQLITE_OK) rc = ReadOutboxEvents(db, result.events);
  if (rc == SQLITE_OK) rc = ReadDropped(db, result.dropped);
  if (rc == SQLITE_OK) return result;
  // A failure halfway must not pass for a short but complete outbox.
  result.events.clear();
  // Extended codes keep the primary code in the low byte: SQLITE_BUSY_RECOVERY, 261, masks to 5,
  // SQLITE_BUSY.
  bool busy = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
  result.error =
      busy ? "the save file " + file.string() +
                 " is in use by a running scrapbook; read it once that one has ended"
           : "cannot read the events in " + file.string() + " (" + db.errorMessage() + ")";
  return result;
}

}  // namespace engine
