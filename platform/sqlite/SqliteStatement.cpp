/*
 * Wraps one prepared statement, which can be bound, stepped and reset many times and is finalized
 * with the object. The Bind calls drop SQLite's result codes; failures of execution show in what
 * Step or Run returns.
 */
#include "platform/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include "platform/sqlite/SqliteDatabase.h"

namespace engine {

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

int SqliteStatement::Prepare(SqliteDatabase& db, const char* sql) {
  // Finalizing null does nothing, so this serves the first Prepare and a later one alike.
  sqlite3_finalize(statement_);
  statement_ = nullptr;
  return sqlite3_prepare_v3(db.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text.
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindInt64(int index, int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
  sqlite3_bind_double(statement_, index, value);
}

void SqliteStatement::BindNull(int index) {
  sqlite3_bind_null(statement_, index);
}

int SqliteStatement::Step() {
  return sqlite3_step(statement_);
}

void SqliteStatement::Reset() {
  // A reset alone keeps the bindings, and with them pointers to text that may be gone.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

int SqliteStatement::Run() {
  int rc = Step();
  Reset();
  // `rc` is taken before the reset; a row that comes back is ignored and counts as success.
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int SqliteStatement::ColumnType(int column) const {
  return sqlite3_column_type(statement_, column);
}

int64_t SqliteStatement::ColumnInt64(int column) const {
  return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
  return sqlite3_column_double(statement_, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
  // Text first, then size: the first call may convert the value, which changes its length. NULL
  // gives an empty view, and the view ends with the next Step or Reset.
  const unsigned char* text = sqlite3_column_text(statement_, column);
  int size = sqlite3_column_bytes(statement_, column);
  return text ? std::string_view(reinterpret_cast<const char*>(text), size) : std::string_view();
}

}  // namespace engine
