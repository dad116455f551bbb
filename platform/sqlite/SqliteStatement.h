// A prepared SQLite statement. Keys and values only ever reach SQL as bound parameters,
// through the Bind calls here; the SQL text itself is fixed in our code.
#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

class SqliteDatabase;

class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  int Prepare(SqliteDatabase& db, const char* sql);

  // Parameters count from 1. The bound text must outlive the next Step.
  void BindText(int index, std::string_view text);
  void BindInt64(int index, int64_t value);
  void BindDouble(int index, double value);
  void BindNull(int index);

  // SQLITE_ROW while there are rows, SQLITE_DONE at the end, or an error code.
  int Step();
  // Ready to run again, with no parameters bound.
  void Reset();
  // Steps once and resets, for statements without rows to read: BEGIN, COMMIT, an INSERT.
  int Run();

  // Columns count from 0. A SQLite fundamental type: SQLITE_INTEGER, SQLITE_TEXT...
  int ColumnType(int column) const;
  int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  std::string_view ColumnText(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace engine
