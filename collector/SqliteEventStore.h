// The collector's store on one machine: an SQLite file (WAL, synchronous=FULL), its table as
// collector/schema/sqlite.sql makes it. Each write is one transaction; an event whose
// (install, seq) is there already is left as it is. The dashboard reads through a connection
// of its own, so it never holds up a write.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "collector/EventStore.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteStatement.h"

namespace collector {

class SqliteEventStore : public EventStore {
 public:
  static constexpr int kApplicationId = 1396919123;  // "SCNS", in the file's header

  // Makes the file when it is missing; null with `error` when it cannot be used (another
  // program's file, a folder that cannot be written).
  static std::unique_ptr<SqliteEventStore> Open(const std::filesystem::path& file,
                                                std::string& error);

  bool Store(std::span<const CollectedEvent> events, std::vector<bool>& isNew,
             std::string& error) override;
  bool Figures(DashboardFigures& figures, std::string& error) override;
  bool Totals(StoreTotals& totals, std::string& error) override;
  std::string Describe() const override { return "sqlite " + file_.string(); }

 private:
  explicit SqliteEventStore(std::filesystem::path file) : file_(std::move(file)) {}
  bool Fail(engine::SqliteDatabase& db, const char* what, std::string& error) const;

  std::filesystem::path file_;
  engine::SqliteDatabase writer_;  // before the statements, so it is closed after them
  engine::SqliteStatement begin_, commit_, rollback_, insert_;
  std::mutex readerMutex_;
  engine::SqliteDatabase reader_;
};

}  // namespace collector
