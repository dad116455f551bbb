// The collector's store at scale: a ClickHouse server, spoken to over its HTTP interface, the
// table as collector/schema/clickhouse.sql makes it. Batches gathered for a moment go in as
// one insert (ClickHouse wants few, large ones). What it has stored of each install it has
// seen is kept here, loaded from the table the first time the install comes, so a copy sent
// again is dropped before the insert; the table's ReplacingMergeTree merges away any copy that
// gets through all the same (another collector, a write whose answer was lost).
// The user and password, when the server wants them, come from SCRAPBOOK_CLICKHOUSE_USER and
// SCRAPBOOK_CLICKHOUSE_PASSWORD and travel in headers: never in the URL, never in a log line.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "collector/ClickHouseClient.h"
#include "collector/EventStore.h"
#include "collector/SeqSet.h"

namespace collector {

class ClickHouseEventStore : public EventStore {
 public:
  static constexpr const char* kTable = "scrapbook_events";
  static constexpr size_t kMaxKnownInstalls = 200000;  // past it, what is known is read again

  // Reaches the server and makes the table when it is missing; null with `error` otherwise.
  static std::unique_ptr<ClickHouseEventStore> Open(const ClickHouseAddress& address,
                                                    std::string& error);

  bool Store(std::span<const CollectedEvent> events, std::vector<bool>& isNew,
             std::string& error) override;
  bool Figures(DashboardFigures& figures, std::string& error) override;
  bool Totals(StoreTotals& totals, std::string& error) override;
  std::chrono::milliseconds GatherTime() const override { return std::chrono::milliseconds(100); }
  std::string Describe() const override { return "clickhouse " + address_.Shown(); }

 private:
  explicit ClickHouseEventStore(ClickHouseAddress address)
      : address_(std::move(address)), writer_(address_) {}
  // Reads what the table holds of the installs of `events` not known yet.
  bool LoadInstalls(std::span<const CollectedEvent> events, std::string& error);

  ClickHouseAddress address_;
  ClickHouseClient writer_;  // the writer thread's own connection
  std::unordered_map<std::string, SeqSet> known_;
};

}  // namespace collector
