/*
 * Owns an SQLite connection and, for a store that may not be written, the private copy it may be
 * read through. OpenReadOnly ends in Open, which replaces the connection but leaves the copy
 * alone; Close drops both. Errors come from two places: `problem_` for failures before SQLite was
 * asked, otherwise the connection's own message.
 */
#include "platform/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include "platform/sqlite/Leftovers.h"
#include "platform/sqlite/SqliteStatement.h"

namespace engine {

namespace {

// A "file:" URI of `file`, with the characters that end or escape a path in one encoded.
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      // The high half of the byte, then the low: '#' is 0x23 and becomes "%23".
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[c & 0xF];
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

int SqliteDatabase::Open(const std::filesystem::path& file, int flags) {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  problem_.clear();
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  // SQLite normally hands back a connection even when opening fails, and it is kept so
  // errorMessage() can read the reason; it is null only when memory ran out.
  if (db_) sqlite3_extended_result_codes(db_, 1);
  return rc;
}

int SqliteDatabase::OpenReadOnly(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  Close();
  std::error_code ec;
  const fs::path log = file.string() + "-wal";
  // With no log the file is complete by itself, and immutable=1 lets SQLite read it without locks.
  if (!fs::exists(fs::symlink_status(log, ec)))
    return Open(FileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  copy_ = MakeTempFolder("scrapbook-read", problem_);
  if (copy_.empty()) {
    problem_ = "it has a write-ahead log, and no private copy can be made to read it: " + problem_;
    return SQLITE_CANTOPEN;
  }
  // The copies are the player's own to write, whatever the modes of the files were.
  const fs::path copy = copy_ / file.filename();
  fs::copy_file(file, copy, ec);
  // The log must carry the copy's name plus "-wal", or SQLite would not find it. The first step
  // that fails stops the rest and keeps its reason in `ec`.
  if (!ec) fs::copy_file(log, copy.string() + "-wal", ec);
  if (!ec) fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);
  if (!ec)
    fs::permissions(copy.string() + "-wal", fs::perms::owner_read | fs::perms::owner_write, ec);
  if (ec) {
    problem_ =
        "it has a write-ahead log, and no private copy can be made to read it: " + ec.message();
    return SQLITE_CANTOPEN;
  }
  return Open(copy, SQLITE_OPEN_READWRITE);
}

void SqliteDatabase::Close() {
  // The connection goes before its files do. With statements still unfinalized, close_v2 puts off
  // the real closing until the last of them is finalized.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  if (copy_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(copy_, ec);
  copy_.clear();
}

void SqliteDatabase::KeepFilesOnClose() {
  if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

int SqliteDatabase::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

int SqliteDatabase::QueryText(const char* sql, std::string& value) {
  SqliteStatement statement;
  int rc = statement.Prepare(*this, sql);
  if (rc != SQLITE_OK) return rc;
  rc = statement.Step();
  if (rc == SQLITE_ROW) {
    value = statement.ColumnText(0);
    return SQLITE_OK;
  }
  // No row is no error: `value` keeps what the caller put there, as ReadDropped's "0".
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string SqliteDatabase::errorMessage() const {
  if (!problem_.empty()) return problem_;
  return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

}  // namespace engine
