// One connection to an SQLite file, closed when it goes. Calls return SQLite's result code;
// errorMessage() says what went wrong. Used by the native store and the outbox reader.
#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  ~SqliteDatabase() { Close(); }
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // `flags` are SQLite's open flags; extended result codes are turned on.
  int Open(const std::filesystem::path& file, int flags);
  void Close();
  // SQL text fixed in our code only, never built from a key or a value.
  int Exec(const char* sql);
  // Runs a statement whose one result is a single value, as a PRAGMA query, into `value`.
  int QueryText(const char* sql, std::string& value);

  sqlite3* handle() const { return db_; }
  std::string errorMessage() const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace engine
