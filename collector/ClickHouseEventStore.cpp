/*
 * Writes batches of events to one ClickHouse table, leaving out those it knows to be stored, and
 * reads totals and dashboard figures back. Store first has LoadInstalls fetch the sequence numbers
 * held for installs not yet in known_, then builds a single insert from the new events, noting
 * each in known_ as it goes. A failed insert drops the affected installs from known_, so they are
 * loaded again later. Totals and Figures make their own client for each call and touch neither
 * writer_ nor known_.
 */
#include "collector/ClickHouseEventStore.h"

#include <cstdlib>
#include <map>
#include <set>

#include "collector/Schemas.h"

namespace collector {

namespace {

// A TabSeparated value: ClickHouse reads \\, \t and \n back as the characters.
void AppendTsv(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
}

// The rows of a TabSeparated answer, each split into its values (none of ours hold a tab).
std::vector<std::vector<std::string>> Rows(const std::string& answer) {
  std::vector<std::vector<std::string>> rows;
  size_t at = 0;
  while (at < answer.size()) {
    size_t end = answer.find('\n', at);
    // A last row without a newline is still read to the end of the text.
    if (end == std::string::npos) end = answer.size();
    std::vector<std::string>& row = rows.emplace_back();
    // The `<=` keeps an empty last value: for "a", a tab and a newline, `end` is 2, the second
    // pass starts at cell 2, and the row becomes "a" and "".
    for (size_t cell = at; cell <= end;) {
      size_t tab = answer.find('\t', cell);
      if (tab == std::string::npos || tab > end) tab = end;
      row.push_back(answer.substr(cell, tab - cell));
      cell = tab + 1;
    }
    at = end + 1;
  }
  return rows;
}

// Text that does not start with a number gives 0, not an error.
int64_t Number(const std::string& text) {
  return std::strtoll(text.c_str(), nullptr, 10);
}

// See SqliteEventStore: the same steps, in ClickHouse's words.
std::string MilestoneIf() {
  std::string sql = "multiIf(";
  // Steps are numbered from 1 in table order and multiIf takes the first condition that holds, so
  // a row matching no step gets 0. An empty detail or a zero level in the table leaves that
  // condition out.
  int index = 0;
  for (const FirstRunMilestone& step : kFirstRunMilestones) {
    sql += "service = '" + std::string(step.service) + "' AND event = '" + step.event + "'";
    if (*step.detail) sql += " AND detail = '" + std::string(step.detail) + "'";
    if (step.level) sql += " AND level = " + std::to_string(step.level);
    sql += ", " + std::to_string(++index) + ", ";
  }
  return sql + "0)";
}

constexpr const char* kProgression = "service = 'analytics' AND event = 'progression'";

}  // namespace

std::unique_ptr<ClickHouseEventStore> ClickHouseEventStore::Open(const ClickHouseAddress& address,
                                                                 std::string& error) {
  std::unique_ptr<ClickHouseEventStore> store(new ClickHouseEventStore(address));
  std::string answer;
  if (!store->writer_.Run(std::string(kClickHouseSchema), answer, error)) return nullptr;
  return store;
}

bool ClickHouseEventStore::LoadInstalls(std::span<const CollectedEvent> events,
                                        std::string& error) {
  // A set, so an install with many events in the batch is asked for once.
  std::set<std::string> missing;
  for (const CollectedEvent& event : events)
    if (!known_.count(event.install)) missing.insert(event.install);
  if (missing.empty()) return true;
  if (known_.size() + missing.size() > kMaxKnownInstalls) known_.clear();
  // Install ids are 32 hex digits, checked when the batch was read: nothing to escape.
  std::string query = "SELECT install, seq FROM " + std::string(kTable) + " WHERE install IN (";
  // The first id is recognised by the query still ending in its open bracket, which gives
  // ('a','b') with no stray comma.
  for (const std::string& install : missing)
    query += (query.back() == '(' ? "'" : ",'") + install + "'";
  query += ") FORMAT TabSeparated";
  std::string answer;
  if (!writer_.Run(query, answer, error)) return false;
  // An entry in known_ means the table has been read for that install, and an empty one that it
  // held nothing. Made before the query succeeded, it would let a failed read pass for an install
  // with no events.
  for (const std::string& install : missing) known_[install];
  for (const auto& row : Rows(answer))
    if (row.size() == 2) known_[row[0]].Insert(Number(row[1]));
  return true;
}

// Fills `isNew` in step with `events`, true for each event this call stored. known_ and writer_
// are used without a lock, so calls must not overlap.
bool ClickHouseEventStore::Store(std::span<const CollectedEvent> events, std::vector<bool>& isNew,
                                 std::string& error) {
  isNew.assign(events.size(), false);
  if (!LoadInstalls(events, error)) return false;
  std::string insert = "INSERT INTO " + std::string(kTable) +
                       " (install, seq, session, wall_time_ms, frame, service, event, level,"
                       " detail, fields, received_ms) FORMAT TabSeparated\n";
  std::map<std::string, std::vector<int64_t>> added;
  for (size_t i = 0; i < events.size(); ++i) {
    const CollectedEvent& event = events[i];
    SeqSet& known = known_[event.install];
    // With 8 already known and 7 not, a batch of 7, 7, 8 inserts only the first 7 and leaves
    // `isNew` as true, false, false.
    if (known.Contains(event.seq)) continue;
    known.Insert(event.seq);  // an earlier copy in this write is the one stored
    added[event.install].push_back(event.seq);
    isNew[i] = true;
    // The values follow the column order named in the insert above. Service, name, detail and
    // fields go through AppendTsv, because a raw tab or newline in them would shift the columns or
    // split the row.
    insert += event.install + '\t' + std::to_string(event.seq) + '\t' + event.session + '\t' +
              std::to_string(event.wallTimeMs) + '\t' + std::to_string(event.frame) + '\t';
    AppendTsv(insert, event.service);
    insert += '\t';
    AppendTsv(insert, event.name);
    insert += '\t' + std::to_string(event.level) + '\t';
    AppendTsv(insert, event.detail);
    insert += '\t';
    AppendTsv(insert, event.fields);
    insert += '\t' + std::to_string(event.receivedMs) + '\n';
  }
  // A batch made up wholly of copies succeeds without a request.
  if (added.empty()) return true;
  std::string answer;
  if (writer_.Run(insert, answer, error)) return true;
  // The insert may have landed all the same (its answer lost): what these installs hold is
  // read again before their next write.
  for (const auto& [install, seqs] : added) known_.erase(install);
  // Flags set while the insert was being built are taken back, since none of those rows is
  // confirmed.
  isNew.assign(events.size(), false);
  return false;
}

// `rows` counts copies that are not yet merged and `events` does not: one event present twice
// gives 2 rows and 1 event.
bool ClickHouseEventStore::Totals(StoreTotals& totals, std::string& error) {
  ClickHouseClient client(address_);
  std::string answer;
  if (!client.Run("SELECT count(), uniqExact(install, seq), uniqExact(install) FROM " +
                      std::string(kTable) + " FORMAT TabSeparated",
                  answer, error))
    return false;
  auto rows = Rows(answer);
  if (rows.size() != 1 || rows[0].size() != 3) {
    error = "ClickHouse's totals came back in an unexpected shape";
    return false;
  }
  totals.rows = Number(rows[0][0]);
  totals.events = Number(rows[0][1]);
  totals.installs = Number(rows[0][2]);
  return true;
}

bool ClickHouseEventStore::Figures(DashboardFigures& figures, std::string& error) {
  ClickHouseClient client(address_);
  const std::string table = kTable;
  figures = {};
  // Runs one select and hands each row of the answer to `row`. The callbacks skip a row with an
  // unexpected number of cells, so such a row does not make the call fail.
  auto query = [&](const std::string& sql, auto row) {
    std::string answer;
    if (!client.Run(sql + " FORMAT TabSeparated", answer, error)) return false;
    for (const auto& cells : Rows(answer)) row(cells);
    return true;
  };
  // Every figure counts distinct installs, sessions or (install, seq), or takes a minimum:
  // a copy not yet merged away changes none of them, so no FINAL is needed.
  bool ok =
      query("SELECT uniqExact(install, seq), uniqExact(install), uniqExact(session) FROM " + table,
            [&](const auto& cells) {
              if (cells.size() != 3) return;
              figures.events = Number(cells[0]);
              figures.installs = Number(cells[1]);
              figures.sessions = Number(cells[2]);
            });
  std::map<std::string, DayFigures> days;
  // Counts each install or session once, on the UTC day of its earliest received_ms: 86400000
  // becomes 86400 seconds, which is 1970-01-02. `count` picks the field to fill, so both calls
  // meet in the same `days` entry.
  auto firstDays = [&](const char* key, int64_t DayFigures::*count) {
    return query(std::string("SELECT toString(toDate(toDateTime(intDiv(first, 1000)), 'UTC')) AS "
                             "day, count() FROM (SELECT min(received_ms) AS first FROM ") +
                     table + " GROUP BY " + key + ") GROUP BY day",
                 [&](const auto& cells) {
                   if (cells.size() != 2) return;
                   DayFigures& day = days[cells[0]];
                   day.day = cells[0];
                   day.*count = Number(cells[1]);
                 });
  };
  ok = ok && firstDays("install", &DayFigures::installs) &&
       firstDays("session", &DayFigures::sessions);
  // The map sorts by its text key, and year-month-day text sorts in date order.
  for (auto& [name, day] : days) figures.days.push_back(day);

  // Shared by the next two queries, which fill different fields of the same entry. A level nobody
  // has both started and completed in one session gets no timing row.
  std::map<int, LevelFigures> levels;
  ok = ok && query(
                 "SELECT level, uniqExactIf(install, detail = 'start'), uniqExactIf(install, "
                 "detail = 'complete') FROM " +
                     table + " WHERE " + kProgression + " GROUP BY level",
                 [&](const auto& cells) {
                   if (cells.size() != 3) return;
                   LevelFigures& level = levels[static_cast<int>(Number(cells[0]))];
                   level.level = static_cast<int>(Number(cells[0]));
                   level.started = Number(cells[1]);
                   level.completed = Number(cells[2]);
                 });
  // A time is the first complete minus the first start for one install, session and level: 1000
  // and 61000 ms give 60 seconds. Groups lacking either event are dropped, as are negative times,
  // which a device clock set back can produce.
  ok = ok && query(
                 "SELECT level, count(), quantileExact(0.5)(seconds), quantileExact(0.9)(seconds) "
                 "FROM (SELECT level, (minIf(wall_time_ms, detail = 'complete') - "
                 "minIf(wall_time_ms, detail = 'start')) / 1000 AS seconds FROM " +
                     table + " WHERE " + kProgression +
                     " GROUP BY install, session, level HAVING countIf(detail = 'start') > 0 AND "
                     "countIf(detail = 'complete') > 0 AND seconds >= 0) GROUP BY level",
                 [&](const auto& cells) {
                   if (cells.size() != 4) return;
                   LevelFigures& level = levels[static_cast<int>(Number(cells[0]))];
                   level.level = static_cast<int>(Number(cells[0]));
                   level.timed = Number(cells[1]);
                   level.medianSeconds = std::strtod(cells[2].c_str(), nullptr);
                   level.p90Seconds = std::strtod(cells[3].c_str(), nullptr);
                 });
  for (auto& [number, level] : levels) figures.levels.push_back(level);

  // Slot 0 holds installs that reached no milestone, hence the extra element. An install counts
  // only in the slot of its furthest step.
  std::vector<int64_t> stoppedAt(std::size(kFirstRunMilestones) + 1, 0);
  ok = ok && query("SELECT furthest, count() FROM (SELECT max(" + MilestoneIf() +
                       ") AS furthest FROM " + table + " GROUP BY install) GROUP BY furthest",
                   [&](const auto& cells) {
                     if (cells.size() != 2) return;
                     const int64_t furthest = Number(cells[0]);
                     if (furthest >= 0 && furthest < static_cast<int64_t>(stoppedAt.size()))
                       stoppedAt[furthest] = Number(cells[1]);
                   });
  figures.firstRun = FirstRunFrom(stoppedAt);
  // After a failed query the `ok &&` chain sends no more, but the assembling steps still run, so
  // `figures` may be partly filled and means something only when this is true.
  return ok;
}

}  // namespace collector
