// Where the collector keeps the events: an SQLite file (SqliteEventStore, one machine, no
// set-up) or a ClickHouse server (ClickHouseEventStore). Both keep each (install, seq) once,
// and both answer the dashboard's figures and the totals a test or `./x crowd` checks.
// Store runs on the ingest queue's one writer thread; the other calls come from the HTTP
// server's threads, at any time.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "collector/CollectedEvent.h"
#include "collector/DashboardFigures.h"

namespace collector {

// What a store holds, counted directly in it.
struct StoreTotals {
  int64_t rows = 0;    // every row, duplicates included (ClickHouse before it merges them)
  int64_t events = 0;  // distinct (install, seq)
  int64_t installs = 0;
};

class EventStore {
 public:
  virtual ~EventStore() = default;

  // Stores every event whose (install, seq) it does not hold yet, all of them or none.
  // isNew[i] says whether events[i] was stored now (false: it was there already, or an earlier
  // copy in `events` was). False, with `error`, when nothing was stored.
  virtual bool Store(std::span<const CollectedEvent> events, std::vector<bool>& isNew,
                     std::string& error) = 0;
  virtual bool Figures(DashboardFigures& figures, std::string& error) = 0;
  virtual bool Totals(StoreTotals& totals, std::string& error) = 0;
  // How long the ingest queue gathers batches before a write: ClickHouse wants few, large
  // inserts; SQLite writes whatever has arrived meanwhile.
  virtual std::chrono::milliseconds GatherTime() const { return std::chrono::milliseconds(0); }
  // "sqlite FILE" or "clickhouse URL", for the collector's first line.
  virtual std::string Describe() const = 0;
};

}  // namespace collector
