/*
 * Wraps one SQLite connection: Open replaces any earlier one, and the other calls work on the
 * handle it leaves.
 */
#include "engine/prefs/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include "engine/prefs/sqlite/SqliteStatement.h"

namespace engine {

int SqliteDatabase::Open(const std::filesystem::path& file, int flags) {
  Close();
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  // SQLite usually hands back a handle even when opening fails, so the error text stays readable
  // until Close.
  if (db_) sqlite3_extended_result_codes(db_, 1);
  return rc;
}

void SqliteDatabase::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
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
  // A query without rows counts as success and leaves `value` as it was.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string SqliteDatabase::errorMessage() const {
  return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

}  // namespace engine
