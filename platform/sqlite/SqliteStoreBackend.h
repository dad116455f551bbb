// The native store: <data dir>/prefs.sqlite holds the prefs and the event outbox. It is
// written in WAL mode with synchronous=FULL, so a commit that returned is on the disk and a
// kill at any moment leaves each frame wholly in or wholly out. The connection holds the
// file exclusively: a second scrapbook on the same data dir gets b_inUse and leaves it alone.
// The outbox keeps its bound by the file's pages in use: past it, or past its number of
// events, the oldest events go in the commit that adds new ones, and the table
// outbox_dropped counts them across runs. The log is folded into the file every few frames,
// so it stays small; on a nearly full disk the oldest events make room for the frame, so the
// prefs are saved as long as there are events to give way, in later runs too. A file put in
// the store's place while the game runs (moved there, copied over it, or the store removed)
// stops the saving: one error line, and the new file is left alone, without our log.
// A file that cannot be used is moved aside and the game goes on with a new, empty one; a
// file that only may not be written (or read) is left where it is and nothing is saved.
// The app opens it at start-up (see app/StorageOptions); the crash test opens it too.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/StoreBackend.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteStatement.h"

namespace engine {

class SqliteStoreBackend;

struct SqliteOpenResult {
  std::unique_ptr<SqliteStoreBackend> backend;  // null: nothing is saved this run
  StoredValues stored;   // loaded even without a backend when the store is read-only
  std::string error;     // the one line to show; empty when the store opened cleanly
  bool b_inUse = false;  // another running scrapbook holds the file
};

class SqliteStoreBackend : public StoreBackend {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";
  static constexpr int kApplicationId = 0x53435250;  // "SCRP", in the file's header
  static constexpr int kFormatVersion = 2;           // 1 is read, and moved on when written

  // Opens <dataDir>/prefs.sqlite; makes the folder and the file when they are missing.
  static SqliteOpenResult Open(const std::filesystem::path& dataDir,
                               OutboxBound bound = kOutboxBound);

  ~SqliteStoreBackend() override;

  bool Commit(const StoreCommit& commit, std::string& error) override;
  bool ReadUnsent(std::vector<OutboxEvent>& events, std::string& error) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  // Why a file could not be opened, which decides what happens to it.
  struct Failure {
    enum Kind { kNone, kInUse, kBadFile, kUnusable, kReadOnly } kind = kNone;
    std::string reason;
  };
  static Failure Classify(int rc, std::string reason);
  static Failure CreateFile(const std::filesystem::path& file);

  SqliteStoreBackend(std::filesystem::path file, OutboxBound bound)
      : StoreBackend(bound), file_(std::move(file)) {}
  Failure OpenOrCreate(StoredValues& stored, std::string& warning);
  // `writable` false: reads what the file holds and leaves it exactly as it is.
  Failure Connect(StoredValues& stored, std::string& warning, bool writable);
  Failure CheckFormat();
  Failure Load(StoredValues& stored, std::string& warning);
  int Prepare();
  static int CountLogFrames(void* backend, sqlite3*, const char*, int frames);

  // Events the commit takes out of the outbox: the oldest, for the bound or the disk, and
  // the delivered ones (or all of them, with analytics turned off), which are not lost.
  struct Dropped {
    uint64_t forBound = 0, forDisk = 0, delivered = 0;
  };
  // Writes the commit in one transaction, with the oldest events dropped that the bound and
  // the disk ask for.
  int Write(const StoreCommit& commit, Dropped& dropped);
  int WriteOrRollBack(const StoreCommit& commit, Dropped& dropped, std::string& reason);
  int WriteFrame(const StoreCommit& commit, Dropped& dropped);
  // `held`: the events in the table once the commit's are in.
  int KeepTheBound(uint64_t held, uint64_t& dropped);
  int DeleteOldest(uint64_t events, uint64_t& dropped);
  int AddToDroppedCount(uint64_t events);
  int PragmaNumber(SqliteStatement& pragma, uint64_t& value);
  int BytesInUse(uint64_t& bytes);
  int FitsTheDisk(bool& fits);

  // What the store and its log were when this connection last wrote the file. A file put in
  // the store's place has another device or inode (moved there) or another size or time of
  // change (copied over it).
  struct FileIdentity {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNs = 0;
    bool b_exists = false;
  };
  static FileIdentity Identify(const std::filesystem::path& file);
  void NoteTheFiles();
  // Empty while the store is the file this connection opened, else what became of it.
  std::string WhatBecameOfTheFile() const;
  void LeaveTheNewFileAlone();

  std::filesystem::path file_;
  FileIdentity identity_, logIdentity_;
  uint64_t storedEvents_ = 0;  // in the outbox table, as last committed
  uint64_t pageSize_ = 0;
  int logFrames_ = 0;  // pages in the write-ahead log since it last started over
  SqliteDatabase db_;  // before the statements, so it is closed after them
  SqliteStatement begin_, commit_, rollback_, upsert_, erase_, insertEvent_;
  SqliteStatement savepoint_, rollbackToSavepoint_, releaseSavepoint_;
  SqliteStatement deleteOldest_, pageCount_, freePageCount_;
  SqliteStatement deleteEvents_, clearOutbox_, keepSequence_;
  int formatVersion_ = kFormatVersion;  // of the file as it was opened
};

}  // namespace engine
