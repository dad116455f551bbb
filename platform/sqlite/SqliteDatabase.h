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

  // `flags` are SQLite's open flags; extended result codes are turned on. A connection that
  // was open is closed first.
  int Open(const std::filesystem::path& file, int flags);
  // Opens a store this process may not write (a read-only file, folder or mount) as a writer
  // would find it, and never changes it. SQLite cannot read a WAL store read-only without
  // making files beside it, so a store alone is read as unchanging, and one that a killed
  // game left with its write-ahead log is read through a private copy of the two, in which
  // SQLite may replay the log.
  int OpenReadOnly(const std::filesystem::path& file);
  // Closes the connection and removes a private copy OpenReadOnly made.
  void Close();
  // From now on the connection changes no file when it closes: SQLite would otherwise fold
  // the write-ahead log into the file and delete the log.
  void KeepFilesOnClose();
  // SQL text fixed in our code only, never built from a key or a value.
  int Exec(const char* sql);
  // Runs a statement whose one result is a single value, as a PRAGMA query, into `value`.
  int QueryText(const char* sql, std::string& value);

  sqlite3* handle() const { return db_; }
  std::string errorMessage() const;

 private:
  sqlite3* db_ = nullptr;
  std::filesystem::path copy_;  // the folder of the private copy, removed on Close
  std::string problem_;         // why there is no connection, when SQLite was not asked
};

}  // namespace engine
