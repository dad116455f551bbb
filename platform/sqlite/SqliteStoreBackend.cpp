#include "platform/sqlite/SqliteStoreBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <variant>

#include "engine/core/OneLine.h"
#include "platform/sqlite/Leftovers.h"
#include "platform/sqlite/MoveAside.h"
#include "platform/sqlite/OutboxReader.h"
#include "platform/sqlite/StoreAccess.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Long enough to wait out `scrapbook events` reading the file; a running game holds it for
// good, so waiting longer would only delay the message.
constexpr int kBusyTimeoutMs = 250;

// `value` has no declared type, so SQLite keeps what is bound: INTEGER for ints, REAL for
// floats, TEXT for strings. A NaN float, which SQLite cannot hold as REAL, is stored as NULL.
constexpr const char* kSchema =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
    "CREATE TABLE outbox (seq INTEGER PRIMARY KEY, wall_time_ms INTEGER NOT NULL,"
    " frame INTEGER NOT NULL, service TEXT NOT NULL, event TEXT NOT NULL,"
    " fields TEXT NOT NULL, session TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE outbox_sequence (id INTEGER PRIMARY KEY CHECK (id = 1), last INTEGER NOT NULL);"
    "PRAGMA application_id = 1396920912;"
    "PRAGMA user_version = 2;"
    "COMMIT;";
// Format 1 had no sessions, and took its last number from the outbox, which delivered events
// now leave: the number is kept apart, so an emptied outbox never numbers an event again.
constexpr const char* kFromFormat1 =
    "BEGIN IMMEDIATE;"
    "ALTER TABLE outbox ADD COLUMN session TEXT NOT NULL DEFAULT '';"
    "CREATE TABLE outbox_sequence (id INTEGER PRIMARY KEY CHECK (id = 1), last INTEGER NOT NULL);"
    "INSERT INTO outbox_sequence (id, last) SELECT 1, coalesce(max(seq), 0) FROM outbox;"
    "PRAGMA user_version = 2;"
    "COMMIT;";
// The write-ahead log is folded into the file once it holds this many pages (a few frames),
// so it starts over small. SQLite's own schedule waits for 1,000 (4 MB): on a small disk that
// is all of it, and nothing of the run would be in the file.
constexpr int kCheckpointFrames = 8;
// The log's file is cut back to this when it starts over (after a commit larger than usual),
// and the file grows into the disk only as far as leaves the log this much room: a frame of
// 15 pages after the checkpoint's 8.
constexpr uint64_t kLogBytes = 96 << 10;
constexpr const char* kLogLimit = "PRAGMA journal_size_limit=98304";
// Kept free besides: the blocks a file system takes to hold the log and the file's growth.
constexpr uint64_t kDiskSlack = 16 << 10;
static_assert(kLogBytes == 98304);

// How many of the oldest events the bound has dropped, over every run; made by the first
// commit that drops one.
constexpr const char* kDroppedTable =
    "CREATE TABLE IF NOT EXISTS outbox_dropped"
    " (id INTEGER PRIMARY KEY CHECK (id = 1), events INTEGER NOT NULL)";
static_assert(SqliteStoreBackend::kApplicationId == 1396920912);
static_assert(SqliteStoreBackend::kFormatVersion == 2);

// prefs.sqlite.new-<pid>: the store while it is made.
constexpr const char* kNewFileMark = ".new-";

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool IsEmptyFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec;
}

// So the new name of a freshly made store survives a power cut.
void SyncDirectory(const fs::path& directory) {
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// SQLite lists every problem it found on a line of its own, under a heading: the first,
// and how many more.
std::string FirstProblem(std::string_view check) {
  std::vector<std::string_view> problems;
  for (size_t at = 0; at <= check.size();) {
    size_t end = std::min(check.find('\n', at), check.size());
    std::string_view line = check.substr(at, end - at);
    if (!line.empty() && line.substr(0, 3) != "***") problems.push_back(line);
    at = end + 1;
  }
  if (problems.empty()) return std::string(check);
  std::string first(problems[0]);
  if (problems.size() > 1) first += " (and " + std::to_string(problems.size() - 1) + " more)";
  return first;
}

void BindValue(SqliteStatement& statement, int index, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    statement.BindInt64(index, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    if (std::isnan(*f)) {
      statement.BindNull(index);
    } else {
      statement.BindDouble(index, *f);
    }
  } else {
    statement.BindText(index, std::get<std::string>(value));
  }
}

}  // namespace

SqliteStoreBackend::Failure SqliteStoreBackend::Classify(int rc, std::string reason) {
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Failure::kInUse, std::move(reason)};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return {Failure::kBadFile, std::move(reason)};
    default:  // cannot open, a full disk, an I/O error, no permission: not the file's fault
      return {Failure::kUnusable, std::move(reason)};
  }
}

SqliteOpenResult SqliteStoreBackend::Open(const fs::path& dataDir, OutboxBound bound) {
  SqliteOpenResult result;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    result.error = "cannot make the save folder " + dataDir.string() + " (" + ec.message() +
                   "); progress will not be saved this run";
    return result;
  }
  fs::path file = dataDir / kFileName;
  RemoveLeftovers(dataDir, std::string(kFileName) + kNewFileMark);
  std::unique_ptr<SqliteStoreBackend> backend(new SqliteStoreBackend(file, bound));
  std::string warning;
  const fs::path log = file.string() + "-wal";
  const bool logFound = Exists(log);
  Failure failure = backend->OpenOrCreate(result.stored, warning);
  if (failure.kind != Failure::kNone && failure.kind != Failure::kInUse) {
    // A file this run does not use is left exactly as it was found, with the log found
    // beside it; an empty one that SQLite made to read it goes again.
    backend->db_.KeepFilesOnClose();
    backend.reset();
    if (!logFound && fs::is_empty(log, ec)) fs::remove(log, ec);
  }
  switch (failure.kind) {
    case Failure::kNone:
      result.backend = std::move(backend);
      result.error = warning;
      return result;
    case Failure::kInUse:
      result.b_inUse = true;
      result.error = "the save file " + file.string() +
                     " is in use by another running scrapbook; close that one first";
      return result;
    case Failure::kReadOnly:
      result.error = "the save file " + file.string() + " cannot be written (" + failure.reason +
                     "); the saves are loaded, but progress will not be saved this run";
      return result;
    case Failure::kUnusable:
      result.error = "cannot open the save file " + file.string() + " (" + failure.reason + "); " +
                     (Exists(file) ? "it is left as it is and " : "") +
                     "progress will not be saved this run";
      return result;
    case Failure::kBadFile:
      break;
  }

  std::string what = "the save file " + file.string() + " cannot be used (" + failure.reason + ")";
  std::string moveError;
  fs::path aside = MoveAside(file, moveError);
  if (aside.empty()) {
    result.error = what + " and could not be moved aside (" + moveError +
                   "); progress will not be saved this run";
    return result;
  }
  backend.reset(new SqliteStoreBackend(file, bound));
  result.stored = {};
  Failure fresh = backend->OpenOrCreate(result.stored, warning);
  if (fresh.kind != Failure::kNone) {
    result.error = what + "; it was moved to " + aside.string() +
                   ", but a new one could not be made (" + fresh.reason +
                   "); progress will not be saved this run";
    return result;
  }
  result.error =
      what + "; it was moved to " + aside.string() + " and the game starts with an empty store";
  result.backend = std::move(backend);
  return result;
}

SqliteStoreBackend::Failure SqliteStoreBackend::OpenOrCreate(StoredValues& stored,
                                                             std::string& warning) {
  const StoreAccess access = CheckStoreAccess(file_);
  switch (access.kind) {
    case StoreAccess::kMissing: {
      // A journal without its store would be played into the new file as if it were its own.
      for (const char* suffix : {"-wal", "-journal"})
        if (Exists(file_.string() + suffix))
          return {Failure::kBadFile,
                  "it is missing, but its journal " + file_.string() + suffix + " was left behind"};
      if (!access.reason.empty())
        return {Failure::kUnusable, "there is none yet, and none can be made: " + access.reason};
      Failure created = CreateFile(file_);
      if (created.kind != Failure::kNone) return created;
      return Connect(stored, warning, true);
    }
    case StoreAccess::kReadWrite:
      return Connect(stored, warning, true);
    case StoreAccess::kReadOnly: {
      Failure loaded = Connect(stored, warning, false);
      if (loaded.kind != Failure::kNone) return loaded;
      return {Failure::kReadOnly, access.reason};
    }
    case StoreAccess::kUnreadable:
      return {Failure::kUnusable, access.reason};
    case StoreAccess::kNotAFile:
      break;
  }
  return {Failure::kBadFile, access.reason};
}

// The file is made under a temporary name and linked into place complete, so a kill while
// it is being made never leaves a half-made store behind (what it leaves, the next start
// removes).
SqliteStoreBackend::Failure SqliteStoreBackend::CreateFile(const fs::path& file) {
  fs::path temp = file.string() + kNewFileMark + std::to_string(getpid());
  std::error_code ec;
  fs::remove(temp, ec);  // left by an earlier process with this id, killed right here
  fs::remove(temp.string() + "-journal", ec);
  {
    SqliteDatabase db;
    int rc = db.Open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc == SQLITE_OK) rc = db.Exec("PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = db.Exec(kSchema);
    if (rc != SQLITE_OK) {
      Failure failure = {Failure::kUnusable,
                         "cannot make " + temp.string() + ": " + db.errorMessage()};
      db.Close();
      fs::remove(temp, ec);
      return failure;
    }
  }
  // link() rather than rename(): it never replaces a store another scrapbook made meanwhile.
  if (link(temp.c_str(), file.c_str()) != 0 && errno != EEXIST) {
    fs::rename(temp, file, ec);  // a file system without hard links
    if (ec) return {Failure::kUnusable, "cannot make " + file.string() + ": " + ec.message()};
  }
  fs::remove(temp, ec);
  SyncDirectory(file.parent_path());
  return {};
}

SqliteStoreBackend::Failure SqliteStoreBackend::Connect(StoredValues& stored, std::string& warning,
                                                        bool writable) {
  if (IsEmptyFile(file_)) return {Failure::kBadFile, "it is empty"};
  auto fail = [&](int rc) { return Classify(rc, db_.errorMessage()); };
  int rc = writable ? db_.Open(file_, SQLITE_OPEN_READWRITE) : db_.OpenReadOnly(file_);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_.handle(), kBusyTimeoutMs);
  // Before the first read: the lock then taken is kept until the connection closes, and WAL
  // needs no shared-memory file.
  if ((rc = db_.Exec("PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc);
  // Checked before anything is written, so a bad file is moved aside exactly as it was found.
  Failure format = CheckFormat();
  if (format.kind != Failure::kNone) return format;
  if (!writable) return Load(stored, warning);
  std::string mode;
  if ((rc = db_.QueryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
  if (mode != "wal") return {Failure::kUnusable, "it cannot be put in WAL journal mode"};
  if ((rc = db_.Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
  if ((rc = db_.Exec(kLogLimit)) != SQLITE_OK) return fail(rc);
  // Replaces SQLite's own checkpoints: Commit folds the log in on our schedule.
  sqlite3_wal_hook(db_.handle(), &CountLogFrames, this);
  // Takes the write lock now, so a second scrapbook cannot even read until this one ends.
  if ((rc = db_.Exec("BEGIN IMMEDIATE; COMMIT")) != SQLITE_OK) return fail(rc);
  if (formatVersion_ == 1) {
    if ((rc = db_.Exec(kFromFormat1)) != SQLITE_OK) {
      const Failure failure = fail(rc);
      if (!sqlite3_get_autocommit(db_.handle())) db_.Exec("ROLLBACK");
      return failure;
    }
    formatVersion_ = kFormatVersion;
  }
  Failure loaded = Load(stored, warning);
  if (loaded.kind != Failure::kNone) return loaded;
  if ((rc = Prepare()) != SQLITE_OK) return fail(rc);
  NoteTheFiles();
  return {};
}

SqliteStoreBackend::Failure SqliteStoreBackend::CheckFormat() {
  std::string check, id, version, tables;
  int rc = db_.QueryText("PRAGMA quick_check", check);
  if (rc == SQLITE_OK) rc = db_.QueryText("PRAGMA application_id", id);
  if (rc == SQLITE_OK) rc = db_.QueryText("PRAGMA user_version", version);
  if (rc == SQLITE_OK) {
    rc = db_.QueryText(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('prefs', 'outbox')",
        tables);
  }
  if (rc != SQLITE_OK) return Classify(rc, db_.errorMessage());
  if (check != "ok") return {Failure::kBadFile, "integrity check: " + FirstProblem(check)};
  if (id != std::to_string(kApplicationId))
    return {Failure::kBadFile, "it is not a scrapbook save"};
  formatVersion_ = std::atoi(version.c_str());
  if (version != "1" && version != std::to_string(kFormatVersion))
    return {Failure::kBadFile, "unknown format version " + version};
  if (tables != "2") return {Failure::kBadFile, "its prefs or outbox table is missing"};
  return {};
}

SqliteStoreBackend::Failure SqliteStoreBackend::Load(StoredValues& stored, std::string& warning) {
  SqliteStatement rows;
  int rc = rows.Prepare(db_, "SELECT key, value FROM prefs");
  if (rc != SQLITE_OK) return Classify(rc, db_.errorMessage());
  int unreadable = 0;
  std::string firstUnreadable;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    std::string key(rows.ColumnText(0));
    switch (rows.ColumnType(1)) {  // asked first: reading as another type converts the value
      case SQLITE_INTEGER:
        if (int64_t integer = rows.ColumnInt64(1); integer >= std::numeric_limits<int>::min() &&
                                                   integer <= std::numeric_limits<int>::max()) {
          stored.prefs.emplace(std::move(key), static_cast<int>(integer));
          continue;
        }
        break;
      case SQLITE_FLOAT:
        stored.prefs.emplace(std::move(key), static_cast<float>(rows.ColumnDouble(1)));
        continue;
      case SQLITE_NULL:
        stored.prefs.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
        continue;
      case SQLITE_TEXT:
        stored.prefs.emplace(std::move(key), std::string(rows.ColumnText(1)));
        continue;
    }
    if (unreadable++ == 0) firstUnreadable = key;
  }
  if (rc != SQLITE_DONE) return Classify(rc, db_.errorMessage());
  if (unreadable > 0) {
    warning = "the save file " + file_.string() + ": " + std::to_string(unreadable) +
              " pref(s) hold a value of no type the game knows and are left out (the first is \"" +
              OneLine(firstUnreadable) + "\")";
  }

  SqliteStatement last, count;
  // A store of format 1 only read, not written, has no outbox_sequence.
  rc = last.Prepare(db_, formatVersion_ == 1
                             ? "SELECT coalesce(max(seq), 0) FROM outbox"
                             : "SELECT max(coalesce((SELECT max(seq) FROM outbox), 0),"
                               " coalesce((SELECT last FROM outbox_sequence), 0))");
  if (rc == SQLITE_OK && (rc = last.Step()) == SQLITE_ROW) {
    stored.lastSequence = last.ColumnInt64(0);
    rc = count.Prepare(db_, "SELECT count(*) FROM outbox");
  }
  if (rc == SQLITE_OK && (rc = count.Step()) == SQLITE_ROW) {
    storedEvents_ = static_cast<uint64_t>(count.ColumnInt64(0));
    return {};
  }
  return Classify(rc, db_.errorMessage());
}

int SqliteStoreBackend::Prepare() {
  int rc = begin_.Prepare(db_, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) rc = commit_.Prepare(db_, "COMMIT");
  if (rc == SQLITE_OK) rc = rollback_.Prepare(db_, "ROLLBACK");
  if (rc == SQLITE_OK) rc = savepoint_.Prepare(db_, "SAVEPOINT frame");
  if (rc == SQLITE_OK) rc = rollbackToSavepoint_.Prepare(db_, "ROLLBACK TO frame");
  if (rc == SQLITE_OK) rc = releaseSavepoint_.Prepare(db_, "RELEASE frame");
  if (rc == SQLITE_OK) {
    rc = upsert_.Prepare(db_,
                         "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
                         " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  }
  if (rc == SQLITE_OK) rc = erase_.Prepare(db_, "DELETE FROM prefs WHERE key = ?1");
  if (rc == SQLITE_OK) {
    rc =
        insertEvent_.Prepare(db_,
                             "INSERT INTO outbox (seq, wall_time_ms, frame, service, event, fields,"
                             " session) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  }
  if (rc == SQLITE_OK)
    rc = deleteEvents_.Prepare(db_, "DELETE FROM outbox WHERE seq >= ?1 AND seq <= ?2");
  if (rc == SQLITE_OK) rc = clearOutbox_.Prepare(db_, "DELETE FROM outbox");
  if (rc == SQLITE_OK) {
    rc = keepSequence_.Prepare(db_,
                               "INSERT INTO outbox_sequence (id, last) VALUES (1, ?1)"
                               " ON CONFLICT (id) DO UPDATE SET last = max(last, excluded.last)");
  }
  if (rc == SQLITE_OK) {
    rc = deleteOldest_.Prepare(
        db_, "DELETE FROM outbox WHERE seq IN (SELECT seq FROM outbox ORDER BY seq LIMIT ?1)");
  }
  if (rc == SQLITE_OK) rc = pageCount_.Prepare(db_, "PRAGMA page_count");
  if (rc == SQLITE_OK) rc = freePageCount_.Prepare(db_, "PRAGMA freelist_count");
  std::string pageSize;
  if (rc == SQLITE_OK) rc = db_.QueryText("PRAGMA page_size", pageSize);
  if (rc == SQLITE_OK) pageSize_ = std::strtoull(pageSize.c_str(), nullptr, 10);
  return rc;
}

SqliteStoreBackend::~SqliteStoreBackend() {
  // Closing folds the log into the file: never into a file put in its place since.
  if (!stopped() && !WhatBecameOfTheFile().empty()) LeaveTheNewFileAlone();
}

bool SqliteStoreBackend::Commit(const StoreCommit& commit, std::string& error) {
  if (const std::string what = WhatBecameOfTheFile(); !what.empty()) {
    LeaveTheNewFileAlone();
    error = "the save file " + file_.string() + " " + what +
            " while the game ran: nothing more of this run is saved, and the file now there is "
            "left alone";
    return false;
  }
  Dropped dropped;
  std::string reason;
  int rc = WriteOrRollBack(commit, dropped, reason);
  if ((rc & 0xFF) == SQLITE_FULL) {
    // Something else filled the disk. Folding the log into the file and emptying it may give
    // back enough for the frame.
    const int folded = db_.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    NoteTheFiles();
    if (folded == SQLITE_OK) rc = WriteOrRollBack(commit, dropped, reason);
  }
  if (rc != SQLITE_OK) {
    error = "could not save to " + file_.string() + " (" + OneLine(reason) + ")";
    return false;
  }
  storedEvents_ += commit.events.size();
  storedEvents_ -= dropped.forBound + dropped.forDisk + dropped.delivered;
  CountDropped(dropped.forBound, DropReason::kBound);
  CountDropped(dropped.forDisk, DropReason::kDiskFull);
  // A checkpoint that fails (the disk filled behind our back) is tried after the next commit;
  // whatever it wrote of the file is ours.
  if (logFrames_ >= kCheckpointFrames) {
    if (sqlite3_wal_checkpoint_v2(db_.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr) == SQLITE_OK)
      logFrames_ = 0;
    NoteTheFiles();
  }
  return true;
}

SqliteStoreBackend::FileIdentity SqliteStoreBackend::Identify(const fs::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return {};
  return {status.st_dev, status.st_ino, static_cast<uint64_t>(status.st_size),
          status.st_mtim.tv_sec * int64_t{1000000000} + status.st_mtim.tv_nsec, true};
}

// Only checkpoints write the file in WAL mode, so it is noted after each, and at the start.
void SqliteStoreBackend::NoteTheFiles() {
  identity_ = Identify(file_);
  logIdentity_ = Identify(file_.string() + "-wal");
}

std::string SqliteStoreBackend::WhatBecameOfTheFile() const {
  const FileIdentity now = Identify(file_);
  if (!now.b_exists) return "was removed";
  if (now.device != identity_.device || now.inode != identity_.inode) return "was replaced";
  if (now.size != identity_.size || now.modifiedNs != identity_.modifiedNs)
    return "was written over by another program";
  return {};
}

// Our log beside the new file would be played into it at the next start as if it were its
// own, so it goes; a log that came with the new file stays.
void SqliteStoreBackend::LeaveTheNewFileAlone() {
  Stop();
  db_.KeepFilesOnClose();
  const fs::path log = file_.string() + "-wal";
  const FileIdentity found = Identify(log);
  std::error_code ec;
  if (found.b_exists && found.device == logIdentity_.device && found.inode == logIdentity_.inode)
    fs::remove(log, ec);
}

// The reason is taken before the rollback, which would leave SQLite saying "not an error".
int SqliteStoreBackend::WriteOrRollBack(const StoreCommit& commit, Dropped& dropped,
                                        std::string& reason) {
  const int rc = Write(commit, dropped);
  if (rc == SQLITE_OK) return rc;
  reason = db_.errorMessage();
  if (!sqlite3_get_autocommit(db_.handle())) rollback_.Run();
  return rc;
}

int SqliteStoreBackend::CountLogFrames(void* backend, sqlite3*, const char*, int frames) {
  static_cast<SqliteStoreBackend*>(backend)->logFrames_ = frames;
  return SQLITE_OK;
}

// On a nearly full disk the outbox makes room for the frame: the frame is written again after
// the oldest events are deleted (8, 16, 32... of them), until the file fits or no stored event
// is left. Deleted first, their pages take the new rows, and the file need not grow.
int SqliteStoreBackend::Write(const StoreCommit& commit, Dropped& dropped) {
  dropped = {};
  int rc = begin_.Run();
  if (rc == SQLITE_OK) rc = savepoint_.Run();
  if (rc == SQLITE_OK) rc = WriteFrame(commit, dropped);
  bool fits = true;
  for (uint64_t room = 8; rc == SQLITE_OK && (rc = FitsTheDisk(fits)) == SQLITE_OK && !fits &&
                          dropped.forDisk < storedEvents_;
       room *= 2) {
    dropped = {};
    rc = rollbackToSavepoint_.Run();
    if (rc == SQLITE_OK) rc = DeleteOldest(std::min(room, storedEvents_), dropped.forDisk);
    if (rc == SQLITE_OK) rc = WriteFrame(commit, dropped);
  }
  if (rc == SQLITE_OK) rc = releaseSavepoint_.Run();
  if (rc == SQLITE_OK) rc = AddToDroppedCount(dropped.forBound + dropped.forDisk);
  return rc == SQLITE_OK ? commit_.Run() : rc;
}

int SqliteStoreBackend::WriteFrame(const StoreCommit& commit, Dropped& dropped) {
  int rc = SQLITE_OK;
  for (size_t i = 0; rc == SQLITE_OK && i < commit.changes.size(); ++i) {
    const PrefChange& change = commit.changes[i];
    SqliteStatement& statement = change.value ? upsert_ : erase_;
    statement.BindText(1, change.key);
    if (change.value) BindValue(statement, 2, *change.value);
    rc = statement.Run();
  }
  for (size_t i = 0; rc == SQLITE_OK && i < commit.events.size(); ++i) {
    const OutboxEvent& event = commit.events[i];
    insertEvent_.BindInt64(1, event.sequence);
    insertEvent_.BindInt64(2, event.wallTimeMs);
    insertEvent_.BindInt64(3, static_cast<int64_t>(event.frame));
    insertEvent_.BindText(4, event.service);
    insertEvent_.BindText(5, event.name);
    insertEvent_.BindText(6, event.fields);
    insertEvent_.BindText(7, event.session);
    rc = insertEvent_.Run();
  }
  if (rc == SQLITE_OK && !commit.events.empty()) {
    keepSequence_.BindInt64(1, commit.events.back().sequence);
    rc = keepSequence_.Run();
  }
  // Delivered events leave; the outbox emptied (analytics turned off) leaves nothing.
  // A delivery acknowledges runs of numbers: each run is one statement.
  for (size_t i = 0; rc == SQLITE_OK && i < commit.delivered.size();) {
    size_t end = i + 1;
    while (end < commit.delivered.size() && commit.delivered[end] == commit.delivered[end - 1] + 1)
      ++end;
    deleteEvents_.BindInt64(1, commit.delivered[i]);
    deleteEvents_.BindInt64(2, commit.delivered[end - 1]);
    rc = deleteEvents_.Run();
    if (rc == SQLITE_OK)
      dropped.delivered += static_cast<uint64_t>(sqlite3_changes64(db_.handle()));
    i = end;
  }
  if (rc == SQLITE_OK && commit.clearOutbox) {
    rc = clearOutbox_.Run();
    if (rc == SQLITE_OK)
      dropped.delivered += static_cast<uint64_t>(sqlite3_changes64(db_.handle()));
  }
  const uint64_t held = storedEvents_ - dropped.forDisk - dropped.delivered + commit.events.size();
  return rc == SQLITE_OK ? KeepTheBound(held, dropped.forBound) : rc;
}

// The number of events is known; the bytes are the file's pages in use, which deleting the
// oldest rows gives back a page at a time, so events go in proportion to how far the file is
// over, until it is within the bound.
int SqliteStoreBackend::KeepTheBound(uint64_t held, uint64_t& dropped) {
  const OutboxBound& bound = outboxBound();
  int rc = SQLITE_OK;
  if (held > bound.maxEvents) rc = DeleteOldest(held - bound.maxEvents, dropped);
  uint64_t used = 0;
  while (rc == SQLITE_OK && (rc = BytesInUse(used)) == SQLITE_OK && used > bound.maxBytes) {
    const uint64_t left = held - dropped, before = dropped;
    rc = DeleteOldest(std::min(left, left * (used - bound.maxBytes) / used + 1), dropped);
    if (dropped == before) break;  // no event is left: the prefs alone fill the bound
  }
  return rc;
}

int SqliteStoreBackend::DeleteOldest(uint64_t events, uint64_t& dropped) {
  deleteOldest_.BindInt64(1, static_cast<int64_t>(events));
  const int rc = deleteOldest_.Run();
  if (rc == SQLITE_OK) dropped += static_cast<uint64_t>(sqlite3_changes64(db_.handle()));
  return rc;
}

int SqliteStoreBackend::AddToDroppedCount(uint64_t events) {
  if (events == 0) return SQLITE_OK;
  // In the transaction that may make the table, so prepared here, not once for all.
  SqliteStatement count;
  int rc = db_.Exec(kDroppedTable);
  if (rc == SQLITE_OK) {
    rc = count.Prepare(db_,
                       "INSERT INTO outbox_dropped (id, events) VALUES (1, ?1)"
                       " ON CONFLICT (id) DO UPDATE SET events = events + excluded.events");
  }
  if (rc != SQLITE_OK) return rc;
  count.BindInt64(1, static_cast<int64_t>(events));
  return count.Run();
}

int SqliteStoreBackend::PragmaNumber(SqliteStatement& pragma, uint64_t& value) {
  const int rc = pragma.Step();
  if (rc == SQLITE_ROW) value = static_cast<uint64_t>(pragma.ColumnInt64(0));
  pragma.Reset();
  return rc == SQLITE_ROW ? SQLITE_OK : rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
}

int SqliteStoreBackend::BytesInUse(uint64_t& bytes) {
  uint64_t pages = 0, freePages = 0;
  int rc = PragmaNumber(pageCount_, pages);
  if (rc == SQLITE_OK) rc = PragmaNumber(freePageCount_, freePages);
  bytes = (pages - freePages) * pageSize_;
  return rc;
}

// The file grows when the log is folded into it: the disk must hold that growth and still
// leave the log room to reach kLogBytes. What cannot be measured counts as fitting.
int SqliteStoreBackend::FitsTheDisk(bool& fits) {
  fits = true;
  uint64_t pages = 0;
  const int rc = PragmaNumber(pageCount_, pages);
  std::error_code ec;
  const uint64_t fileBytes = fs::file_size(file_, ec);
  if (rc != SQLITE_OK || ec || pages * pageSize_ <= fileBytes) return rc;
  // What the disk gives the log is whole blocks, and its frames of a page and a header cross
  // them: its room is counted in the blocks it holds, with some to spare for the file system.
  struct stat log {};
  const uint64_t logBlocks =
      stat((file_.string() + "-wal").c_str(), &log) == 0 ? uint64_t(log.st_blocks) * 512 : 0;
  struct statvfs disk {};
  if (statvfs(file_.parent_path().c_str(), &disk) != 0) return SQLITE_OK;
  const uint64_t free = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
  const uint64_t logRoom =
      kLogBytes + kDiskSlack > logBlocks ? kLogBytes + kDiskSlack - logBlocks : 0;
  fits = free >= pages * pageSize_ - fileBytes + logRoom;
  return SQLITE_OK;
}

}  // namespace engine

namespace engine {

bool SqliteStoreBackend::ReadUnsent(std::vector<OutboxEvent>& events, std::string& error) {
  if (ReadOutboxEvents(db_, events) == SQLITE_OK) return true;
  error = "cannot read the outbox of " + file_.string() + " (" + db_.errorMessage() + ")";
  return false;
}

}  // namespace engine
