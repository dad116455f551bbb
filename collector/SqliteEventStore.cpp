/*
 * Keeps the events in one SQLite file through two connections, writer_ for Store and reader_ for
 * the counts. Open checks that the file may be used, sets up the schema and prepares the
 * statements that Store runs again and again. Store puts a whole group into one transaction and
 * notes for each event whether it was new. Totals and Figures run SQL on reader_ and take turns
 * through readerMutex_; Store takes no lock and relies on being called from one thread at a time.
 */
#include "collector/SqliteEventStore.h"

#include <sqlite3.h>

#include <map>

#include "collector/Schemas.h"

namespace collector {

namespace {

using engine::SqliteDatabase;
using engine::SqliteStatement;

// Runs `sql` and hands each row to `row`.
template <class Row>
int EachRow(SqliteDatabase& db, const std::string& sql, Row row) {
  SqliteStatement statement;
  int rc = statement.Prepare(db, sql.c_str());
  if (rc != SQLITE_OK) return rc;
  while ((rc = statement.Step()) == SQLITE_ROW) row(statement);
  // The normal end of the rows becomes SQLITE_OK, so callers have one value to test. On an error,
  // the rows before it have already been handed over.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The first-run step an event shows, as an SQL expression: the index of its milestone, 0 for
// none. Built from our own table of milestones, never from outside input.
std::string MilestoneCase() {
  // A milestone becomes, for example, WHEN service = 'analytics' AND event = 'progression' AND
  // detail = 'start' AND level = 1 THEN 2. An empty detail or a level of 0 adds no condition. CASE
  // takes the first branch that matches, so the table's order decides if two fit. The numbers
  // start at 1, as stoppedAt in FirstRunFrom expects.
  std::string sql = "CASE";
  int index = 0;
  for (const FirstRunMilestone& step : kFirstRunMilestones) {
    sql += " WHEN service = '" + std::string(step.service) + "' AND event = '" + step.event + "'";
    if (*step.detail) sql += " AND detail = '" + std::string(step.detail) + "'";
    if (step.level) sql += " AND level = " + std::to_string(step.level);
    sql += " THEN " + std::to_string(++index);
  }
  return sql + " ELSE 0 END";
}

constexpr const char* kProgression = "service = 'analytics' AND event = 'progression'";

}  // namespace

std::unique_ptr<SqliteEventStore> SqliteEventStore::Open(const std::filesystem::path& file,
                                                         std::string& error) {
  std::unique_ptr<SqliteEventStore> store(new SqliteEventStore(file));
  SqliteDatabase& db = store->writer_;
  std::string id;
  if (db.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK ||
      db.QueryText("PRAGMA application_id", id) != SQLITE_OK) {
    store->Fail(db, "cannot open", error);
    return nullptr;
  }
  std::string tables;
  // A file without our id is accepted only while it holds nothing. This has to come before the
  // journal mode and the schema, which would change a file that belongs to another program.
  db.QueryText("SELECT count(*) FROM sqlite_master", tables);
  if (id != std::to_string(kApplicationId) && tables != "0") {
    error =
        "the store " + file.string() + " is not a scrapbook collector's store; it is left alone";
    return nullptr;
  }
  std::string mode;
  if (db.QueryText("PRAGMA journal_mode=WAL", mode) != SQLITE_OK || mode != "wal" ||
      db.Exec("PRAGMA synchronous=FULL") != SQLITE_OK ||
      db.Exec(std::string(kSqliteSchema).c_str()) != SQLITE_OK ||
      store->begin_.Prepare(db, "BEGIN IMMEDIATE") != SQLITE_OK ||
      store->commit_.Prepare(db, "COMMIT") != SQLITE_OK ||
      store->rollback_.Prepare(db, "ROLLBACK") != SQLITE_OK ||
      store->insert_.Prepare(db,
                             "INSERT OR IGNORE INTO events (install, seq, session, wall_time_ms,"
                             " frame, service, event, level, detail, fields, received_ms)"
                             " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)") !=
          SQLITE_OK) {
    store->Fail(db, "cannot set up", error);
    return nullptr;
  }
  // A lock held by another connection is waited for, up to 5 seconds, before a call gives up as
  // busy.
  sqlite3_busy_timeout(db.handle(), 5000);
  // A read-only connection can create neither the file nor its tables, so it opens after the
  // writer has made them.
  if (store->reader_.Open(file, SQLITE_OPEN_READONLY) != SQLITE_OK) {
    store->Fail(store->reader_, "cannot read", error);
    return nullptr;
  }
  sqlite3_busy_timeout(store->reader_.handle(), 5000);
  return store;
}

// Returns false so that callers can end with it, as in `rc == SQLITE_OK || Fail(...)`.
bool SqliteEventStore::Fail(SqliteDatabase& db, const char* what, std::string& error) const {
  error = std::string(what) + " the store " + file_.string() + " (" + db.errorMessage() + ")";
  return false;
}

bool SqliteEventStore::Store(std::span<const CollectedEvent> events, std::vector<bool>& isNew,
                             std::string& error) {
  isNew.assign(events.size(), false);
  int rc = begin_.Run();
  for (size_t i = 0; rc == SQLITE_OK && i < events.size(); ++i) {
    const CollectedEvent& event = events[i];
    insert_.BindText(1, event.install);
    insert_.BindInt64(2, event.seq);
    insert_.BindText(3, event.session);
    insert_.BindInt64(4, event.wallTimeMs);
    insert_.BindInt64(5, event.frame);
    insert_.BindText(6, event.service);
    insert_.BindText(7, event.name);
    insert_.BindInt64(8, event.level);
    insert_.BindText(9, event.detail);
    insert_.BindText(10, event.fields);
    insert_.BindInt64(11, event.receivedMs);
    rc = insert_.Run();
    // INSERT OR IGNORE reports success for an (install, seq) already held but changes no row, so
    // the change count tells new from old. A second copy within the same group finds the first
    // one's row and stays false.
    isNew[i] = rc == SQLITE_OK && sqlite3_changes(writer_.handle()) == 1;
  }
  if (rc == SQLITE_OK) rc = commit_.Run();
  if (rc == SQLITE_OK) return true;
  // The error text is read from the connection before the rollback, which is another call on it.
  Fail(writer_, "cannot write to", error);
  // SQLite ends the transaction itself on some errors, and a failed BEGIN starts none. Autocommit
  // is then on, and a ROLLBACK would only fail.
  if (!sqlite3_get_autocommit(writer_.handle())) rollback_.Run();
  // Flags set before the failure speak of rows that are no longer there.
  isNew.assign(events.size(), false);
  return false;
}

bool SqliteEventStore::Totals(StoreTotals& totals, std::string& error) {
  std::lock_guard lock(readerMutex_);
  int rc = EachRow(reader_, "SELECT count(*), count(DISTINCT install) FROM events",
                   [&](SqliteStatement& row) {
                     // The primary key holds each (install, seq) once.
                     totals.rows = totals.events = row.ColumnInt64(0);
                     totals.installs = row.ColumnInt64(1);
                   });
  return rc == SQLITE_OK || Fail(reader_, "cannot read", error);
}

bool SqliteEventStore::Figures(DashboardFigures& figures, std::string& error) {
  std::lock_guard lock(readerMutex_);
  figures = {};
  int rc = EachRow(reader_,
                   "SELECT count(*), count(DISTINCT install), count(DISTINCT session) FROM events",
                   [&](SqliteStatement& row) {
                     figures.events = row.ColumnInt64(0);
                     figures.installs = row.ColumnInt64(1);
                     figures.sessions = row.ColumnInt64(2);
                   });
  std::map<std::string, DayFigures> days;
  // The inner query finds when each install or session first arrived, and the outer one counts
  // them by day; `count` picks the member to fill. Both runs share `days`, so a day with new
  // sessions but no new install keeps installs at 0. As the map's keys are YYYY-MM-DD, its order
  // is oldest first. `key` goes into the SQL as it stands, so it must be a fixed column name.
  auto firstDays = [&](const char* key, int64_t DayFigures::*count) {
    return EachRow(reader_,
                   std::string("SELECT date(first / 1000, 'unixepoch'), count(*) FROM (SELECT "
                               "min(received_ms) AS first FROM events GROUP BY ") +
                       key + ") GROUP BY 1",
                   [&](SqliteStatement& row) {
                     DayFigures& day = days[std::string(row.ColumnText(0))];
                     day.day = row.ColumnText(0);
                     day.*count = row.ColumnInt64(1);
                   });
  };
  // Once a query fails, those after it are skipped, and Figures returns false with the figures
  // partly filled.
  if (rc == SQLITE_OK) rc = firstDays("install", &DayFigures::installs);
  if (rc == SQLITE_OK) rc = firstDays("session", &DayFigures::sessions);
  for (auto& [name, day] : days) figures.days.push_back(day);

  std::map<int, LevelFigures> levels;
  if (rc == SQLITE_OK) {
    // A CASE without ELSE gives NULL, which count(DISTINCT) passes over, so an install that starts
    // a level five times is counted once.
    rc = EachRow(reader_,
                 std::string("SELECT level, count(DISTINCT CASE WHEN detail = 'start' THEN install "
                             "END), count(DISTINCT CASE WHEN detail = 'complete' THEN install END) "
                             "FROM events WHERE ") +
                     kProgression + " GROUP BY level",
                 [&](SqliteStatement& row) {
                   LevelFigures& level = levels[static_cast<int>(row.ColumnInt64(0))];
                   level.level = static_cast<int>(row.ColumnInt64(0));
                   level.started = row.ColumnInt64(1);
                   level.completed = row.ColumnInt64(2);
                 });
  }
  std::map<int, std::vector<double>> times;
  if (rc == SQLITE_OK) {
    // min skips NULL, so began is the session's first start and done its first completion: 1000
    // and 4500 give 3.5 seconds. If either is missing the comparison is NULL and the row drops
    // out, as it does when the completion comes before the start. The order by level, then time,
    // gives ExactQuantile the ascending values it needs.
    rc = EachRow(reader_,
                 std::string("SELECT level, (done - began) / 1000.0 FROM (SELECT level, "
                             "min(CASE WHEN detail = 'start' THEN wall_time_ms END) AS began, "
                             "min(CASE WHEN detail = 'complete' THEN wall_time_ms END) AS done "
                             "FROM events WHERE ") +
                     kProgression +
                     " GROUP BY install, session, level) WHERE done >= began ORDER BY 1, 2",
                 [&](SqliteStatement& row) {
                   times[static_cast<int>(row.ColumnInt64(0))].push_back(row.ColumnDouble(1));
                 });
  }
  for (auto& [number, seconds] : times) {
    LevelFigures& level = levels[number];
    level.level = number;
    level.timed = static_cast<int64_t>(seconds.size());
    level.medianSeconds = ExactQuantile(seconds, 0.5);
    level.p90Seconds = ExactQuantile(seconds, 0.9);
  }
  for (auto& [number, level] : levels) figures.levels.push_back(level);

  // One slot more than there are milestones, as index 0 is for installs that showed none. An
  // install counts at its highest milestone, even if the events of earlier ones are absent.
  std::vector<int64_t> stoppedAt(std::size(kFirstRunMilestones) + 1, 0);
  if (rc == SQLITE_OK) {
    rc = EachRow(reader_,
                 "SELECT furthest, count(*) FROM (SELECT max(" + MilestoneCase() +
                     ") AS furthest FROM events GROUP BY install) GROUP BY furthest",
                 [&](SqliteStatement& row) {
                   const int64_t furthest = row.ColumnInt64(0);
                   if (furthest >= 0 && furthest < static_cast<int64_t>(stoppedAt.size()))
                     stoppedAt[furthest] = row.ColumnInt64(1);
                 });
  }
  figures.firstRun = FirstRunFrom(stoppedAt);
  return rc == SQLITE_OK || Fail(reader_, "cannot read", error);
}

}  // namespace collector
