// crowd: N headless players (the bot, each with its own data folder and so its own install id)
// play a few launches of a few levels each, with pauses between and some launches killed
// mid-play, against a collector storing into ClickHouse (or SQLite); with --kill-collector the
// collector itself is killed and restarted at random moments meanwhile. At the end every
// player's outbox is delivered, and what the players recorded is counted against what the
// store holds: events recorded, stored, copies dropped, lost (which must be 0), the ingest
// rate, the collector's p50/p99 answer time; then a flood of batches measures the fastest
// ingest of one collector. Run by `./x crowd N`.

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "collector/ClickHouseClient.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteStatement.h"
#include "platform/sqlite/SqliteStoreBackend.h"
#include "tools/crowd/ChildProcess.h"
#include "tools/crowd/CrowdCollector.h"
#include "tools/crowd/Flood.h"

namespace fs = std::filesystem;

namespace {

using crowd::ChildProcess;
using crowd::Run;

// The defaults hold for whatever the command line leaves out; floodBatch has no option and stays
// at 1000.
struct Options {
  int players = 100;
  int launches = 3;
  int levels = 2;
  std::string store = "clickhouse";
  bool killCollector = false;
  // hardware_concurrency() may return 0 when the count is unknown, so at least two players run at
  // once.
  int parallel = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  int64_t flood = 400000;
  int floodClients = 8;
  int floodBatch = 1000;
  std::string scrapbook, collector, clickhouseScript, work = "build/crowd";
  uint64_t seed = 1;
};

// Shared by the player threads: the counters are atomic, while the list of failures needs the
// mutex.
struct Played {
  std::atomic<int> launches{0}, killed{0}, failed{0}, undelivered{0};
  std::mutex mutex;
  std::vector<std::string> failures;  // the first few, with their error output
  // Every failure is counted, but only the first five texts are kept, so the verdict must go by
  // `failed` and not by the length of the list.
  void Fail(const std::string& what) {
    ++failed;
    std::lock_guard lock(mutex);
    if (failures.size() < 5) failures.push_back(what);
  }
};

// Up to three lines joined into one, so a failure stays on a single output line; a file that
// cannot be opened gives an empty text.
std::string FirstLines(const fs::path& file) {
  std::ifstream in(file);
  std::string text, line;
  for (int i = 0; i < 3 && std::getline(in, line); ++i) text += " | " + line;
  return text;
}

// One player: launches of the bot with pauses between, some killed while they play.
void PlayOne(const Options& options, int player, const std::string& url, Played& played) {
  // Each player draws from its own generator, so its choices do not depend on how the threads
  // interleave: with seed 1, player 3 starts from 7922.
  std::mt19937 random(static_cast<unsigned>(options.seed * 7919 + player));
  const fs::path folder = fs::path(options.work) / "players" / std::to_string(player);
  const fs::path err = folder.string() + ".err";
  for (int launch = 0; launch < options.launches; ++launch) {
    ChildProcess game({options.scrapbook, "autoplay", "--levels", std::to_string(options.levels),
                       "--data-dir", folder.string(), "--collector", url},
                      {}, err);
    ++played.launches;
    // About one launch in three gets a time limit of 20 to 700 ms. A game that ends by itself
    // before the limit is not killed and has its exit status checked below like the others.
    if (std::bernoulli_distribution(1.0 / 3)(random)) {
      const int ms = std::uniform_int_distribution<int>(20, 700)(random);
      if (!game.WaitFor(std::chrono::milliseconds(ms))) {
        game.Kill();
        ++played.killed;
        // A killed launch is no failure, so its exit status is not looked at, and the next launch
        // follows at once without the pause. It reuses the same data folder, so it carries on from
        // what the killed one left there.
        continue;
      }
    }
    if (int status = game.Wait(); status != 0)
      played.Fail("player " + std::to_string(player) + " launch " + std::to_string(launch) +
                  ": exit " + std::to_string(status) + FirstLines(err));
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 200)(random)));
  }
}

// Runs once per player after all play is over, on the same data folder, to send what the launches
// left behind. A nonzero exit counts as a failure and so fails the whole run.
void Deliver(const Options& options, int player, Played& played) {
  const fs::path folder = fs::path(options.work) / "players" / std::to_string(player);
  const fs::path err = folder.string() + ".deliver";
  if (Run({options.scrapbook, "deliver", "--data-dir", folder.string(), "--within", "300"}, err,
          err) != 0) {
    ++played.undelivered;
    played.Fail("player " + std::to_string(player) + " deliver:" + FirstLines(err));
  }
}

// Runs `work(player)` for every player on `parallel` threads.
template <class Work>
void ForEachPlayer(const Options& options, Work work) {
  // Threads take the next player number as they become free, so a slow player does not hold up the
  // rest. The captured references stay valid because the threads are joined before this returns.
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < options.parallel; ++t)
    threads.emplace_back([&] {
      for (int player; (player = next++) < options.players;) work(player);
    });
  for (std::thread& thread : threads) thread.join();
}

// Per install: all rows, the different sequence numbers among them, and the lowest and highest
// number. rows above distinct means that copies are stored; all zeros stands for an install the
// store does not know.
struct Held {
  int64_t rows = 0, distinct = 0, first = 0, last = 0;
};

// What the store holds of each install, counted in it directly.
bool CountStore(const Options& options, const std::string& clickhouseUrl,
                std::map<std::string, Held>& held, std::string& error) {
  // Both branches ask for the same five columns in the same order, so the comparison in main does
  // not depend on the store. False means the store could not be read, with the reason in `error`.
  if (options.store == "clickhouse") {
    collector::ClickHouseAddress address;
    if (!collector::ClickHouseAddress::Parse(clickhouseUrl, "", address, error)) return false;
    std::string answer;
    if (!collector::ClickHouseClient(address).Run(
            "SELECT install, count(), uniqExact(seq), min(seq), max(seq) FROM scrapbook_events "
            "GROUP BY install FORMAT TabSeparated",
            answer, error))
      return false;
    // One line per install, its columns parted by tabs, so reading by whitespace is enough; the
    // loop ends at the first line that does not give all five values.
    std::istringstream rows(answer);
    std::string install;
    Held h;
    while (rows >> install >> h.rows >> h.distinct >> h.first >> h.last) held[install] = h;
    return true;
  }
  engine::SqliteDatabase db;
  if (db.Open(fs::path(options.work) / "events.sqlite", 1 /* read-only */) != 0) {
    error = "cannot read the collector's store: " + db.errorMessage();
    return false;
  }
  engine::SqliteStatement rows;
  rows.Prepare(db,
               "SELECT install, count(*), count(DISTINCT seq), min(seq), max(seq) FROM events"
               " GROUP BY install");
  while (rows.Step() == 100 /* a row */) {
    held[std::string(rows.ColumnText(0))] = {rows.ColumnInt64(1), rows.ColumnInt64(2),
                                             rows.ColumnInt64(3), rows.ColumnInt64(4)};
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"crowd: many headless players against a collector; counts what arrives"};
  app.add_option("players", options.players, "Players (default 100)")->check(CLI::PositiveNumber);
  app.add_option("--launches", options.launches, "Launches of each player (default 3)");
  app.add_option("--levels", options.levels, "Levels a launch plays (default 2)");
  app.add_option("--store", options.store, "clickhouse (default) or sqlite")
      ->check(CLI::IsMember({"clickhouse", "sqlite"}));
  app.add_flag("--kill-collector", options.killCollector,
               "Kill the collector at random moments and start it again");
  app.add_option("--parallel", options.parallel, "Players at once (default: the cores)");
  app.add_option("--flood", options.flood,
                 "Events of the ingest flood after the players (default 400000; 0: none)");
  app.add_option("--flood-clients", options.floodClients, "Clients of the flood (default 8)");
  app.add_option("--seed", options.seed, "Seed of the kills and pauses");
  app.add_option("--scrapbook", options.scrapbook, "The game")->required();
  app.add_option("--collector", options.collector, "scrapbook-collector")->required();
  app.add_option("--clickhouse-script", options.clickhouseScript,
                 "tests/support/clickhouse_server.sh");
  app.add_option("--work", options.work, "A folder for the run, emptied first (build/crowd)");
  CLI11_PARSE(app, argc, argv);

  const fs::path work = options.work;
  // The folder named by --work is deleted with all it holds. Players left from an earlier run
  // would otherwise carry on with their old numbers, against a store that starts empty.
  fs::remove_all(work);
  fs::create_directories(work / "players");
  std::string clickhouseUrl, error;
  std::vector<std::string> storeArgs = {"--sqlite", (work / "events.sqlite").string()};
  if (options.store == "clickhouse") {
    if (Run({"/bin/sh", options.clickhouseScript, "start", (work / "clickhouse").string()},
            work / "clickhouse.out", work / "clickhouse.err") != 0) {
      std::fprintf(stderr, "crowd: ClickHouse did not start:%s\n",
                   FirstLines(work / "clickhouse.err").c_str());
      return 1;
    }
    // The start script leaves the server's address in this file, so it can be read only after the
    // script has succeeded.
    std::ifstream(work / "clickhouse" / "url") >> clickhouseUrl;
    storeArgs = {"--clickhouse", clickhouseUrl};
  }
  // Does nothing for SQLite, where the address stays empty. Each return after the server has
  // started has to call this first, or the server would be left running.
  auto stopClickHouse = [&] {
    if (!clickhouseUrl.empty())
      Run({"/bin/sh", options.clickhouseScript, "stop", (work / "clickhouse").string()});
  };

  crowd::CrowdCollector collector(options.collector, storeArgs, work);
  if (!collector.Start(error)) {
    std::fprintf(stderr, "crowd: %s\n", error.c_str());
    stopClickHouse();
    return 1;
  }
  // One copy serves the whole run, since a restarted collector comes back on the same port.
  const std::string url = collector.url();

  // The collector's stats are read all along; with --kill-collector it is also killed now and
  // then and started again after a moment.
  std::atomic<bool> playing{true};
  // While play goes on, this thread alone polls, kills and starts the collector. The first kill
  // comes no sooner than 1.5 s in; after that the collector stays down for 50 to 1500 ms and then
  // gets 300 to 4000 ms before the next kill.
  std::thread supervisor([&] {
    std::mt19937 random(static_cast<unsigned>(options.seed));
    auto nextKill = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (playing) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // Polling comes before the kill, so the figures kept for a run are at most about one round
      // old when it dies.
      collector.Poll();
      if (!options.killCollector || std::chrono::steady_clock::now() < nextKill) continue;
      collector.Kill();
      std::this_thread::sleep_for(
          std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 1500)(random)));
      std::string why;
      if (!collector.Start(why)) std::fprintf(stderr, "crowd: %s\n", why.c_str());
      nextKill = std::chrono::steady_clock::now() +
                 std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 4000)(random));
    }
  });

  Played played;
  const auto began = std::chrono::steady_clock::now();
  ForEachPlayer(options, [&](int player) { PlayOne(options, player, url, played); });
  const double playSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // The supervisor has to be finished before the main thread touches the collector: otherwise it
  // could still kill it during delivery. Joining may take as long as the down time and restart it
  // is in the middle of.
  playing = false;
  supervisor.join();
  // The supervisor's last restart may have failed; without a running collector no player could
  // deliver.
  if (!collector.running() && !collector.Start(error))
    std::fprintf(stderr, "crowd: %s\n", error.c_str());
  ForEachPlayer(options, [&](int player) { Deliver(options, player, played); });
  const double allSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // Stopping comes before counting, because the collector stores what it has received before it
  // ends; counting earlier could report those events as lost.
  collector.Stop();
  const crowd::CollectorStats stats = collector.Total();

  // What the players recorded: every number each one's store gave out, 1..last.
  std::map<std::string, int64_t> recordedBy;
  int64_t recorded = 0;
  for (int player = 0; player < options.players; ++player) {
    engine::SqliteOpenResult opened =
        engine::SqliteStoreBackend::Open(work / "players" / std::to_string(player));
    const auto id = opened.stored.prefs.find("AnalyticsInstallId");
    if (id == opened.stored.prefs.end()) {
      played.Fail("player " + std::to_string(player) + " has no install id");
      continue;
    }
    // Numbers run from 1 without gaps, so the last one given out is also the count: a last number
    // of 120 means 120 events recorded.
    recordedBy[std::get<std::string>(id->second)] = opened.stored.lastSequence;
    recorded += opened.stored.lastSequence;
  }
  std::map<std::string, Held> held;
  if (!CountStore(options, clickhouseUrl, held, error)) {
    std::fprintf(stderr, "crowd: %s\n", error.c_str());
    stopClickHouse();
    return 1;
  }
  int64_t stored = 0, rows = 0, lost = 0;
  for (const auto& [install, last] : recordedBy) {
    const Held h = held.count(install) ? held[install] : Held{};
    // An install is whole when it has as many different numbers as were given out and they span
    // exactly 1 to last. A player that recorded nothing and has no rows is whole too.
    const bool whole = h.distinct == last && (last == 0 || (h.first == 1 && h.last == last));
    // With 10 recorded and 8 different numbers stored, 2 are lost. If 10 are stored but they run
    // from 2 to 11, the difference is 0, yet at least 1 is counted so that the mismatch shows.
    lost += whole ? 0 : std::max<int64_t>(last - h.distinct, 1);
  }
  // Goes over every install in the store, also those no player claims; such rows raise `stored`
  // above `recorded` and fail the run at the end.
  for (const auto& [install, h] : held) {
    stored += h.distinct;
    rows += h.rows;
  }

  std::printf(
      "crowd: %d players, %d launches (%d killed while playing), %d levels a launch, "
      "collector on %s, started %d times\n",
      options.players, played.launches.load(), played.killed.load(), options.levels,
      options.store.c_str(), collector.starts());
  std::printf(
      "crowd: events recorded %lld, stored %lld (rows %lld: %lld copies in the store), "
      "lost %lld\n",
      static_cast<long long>(recorded), static_cast<long long>(stored),
      static_cast<long long>(rows), static_cast<long long>(rows - stored),
      static_cast<long long>(lost));
  // These are the collector's own figures added up over its runs. They are printed for comparison
  // only; the verdict rests on what the store and the players' folders hold.
  std::printf(
      "crowd: the collector stored %lld and dropped %lld copies in %lld batches "
      "(refused %lld, busy %lld, store failed %lld)\n",
      stats.stored, stats.duplicates, stats.batches, stats.refused, stats.busy, stats.failed);
  std::printf(
      "crowd: %.1f s of play and %.1f s in all: %.0f events/s stored; the collector's "
      "answers (its last run): p50 %.2f ms, p99 %.2f ms\n",
      playSeconds, allSeconds, static_cast<double>(stored) / allSeconds, stats.p50Ms, stats.p99Ms);
  for (const std::string& failure : played.failures)
    std::printf("crowd: FAILED %s\n", failure.c_str());

  // Stays true when the flood is left out, so a SQLite run or --flood 0 is judged on the players
  // alone.
  bool floodOk = true;
  if (options.flood > 0 && options.store == "clickhouse") {
    collector::ClickHouseAddress address;
    collector::ClickHouseAddress::Parse(clickhouseUrl, "", address, error);
    std::string answer;
    // Sent with the address as parsed, since the flood database may not exist yet; the address is
    // switched to it only for the count below.
    collector::ClickHouseClient(address).Run("CREATE DATABASE IF NOT EXISTS flood", answer, error);
    crowd::CrowdCollector flooded(options.collector,
                                  {"--clickhouse", clickhouseUrl, "--clickhouse-database", "flood"},
                                  work / "players");
    if (!flooded.Start(error)) {
      std::fprintf(stderr, "crowd: flood: %s\n", error.c_str());
      floodOk = false;
    } else {
      const crowd::FloodResult flood =
          crowd::Flood(flooded.url(), options.flood, options.floodClients, options.floodBatch);
      // As with the players' collector, it has to store what it received before the rows are
      // counted.
      flooded.Stop();
      const crowd::CollectorStats floodStats = flooded.Total();
      address.database = "flood";
      // Counts different pairs of install and number, so a batch that was stored twice after a
      // retry does not hide a missing one.
      collector::ClickHouseClient(address).Run(
          "SELECT uniqExact(install, seq) FROM scrapbook_events FORMAT TabSeparated", answer,
          error);
      // Text that does not begin with a number gives 0, which can never match, as the flood has at
      // least one event here.
      const long long floodStored = std::atoll(answer.c_str());
      floodOk = flood.failed == 0 && floodStored == flood.events;
      std::printf(
          "crowd: flood: %lld events in %lld batches of %d from %d clients in %.2f s: "
          "%.0f events/s into ClickHouse, %lld stored; answers p50 %.1f ms, p99 %.1f ms "
          "(the collector's own: p50 %.1f ms, p99 %.1f ms)\n",
          static_cast<long long>(flood.events), static_cast<long long>(flood.batches),
          options.floodBatch, options.floodClients, flood.seconds,
          static_cast<double>(flood.events) / flood.seconds, floodStored, flood.p50Ms, flood.p99Ms,
          floodStats.p50Ms, floodStats.p99Ms);
    }
  }
  stopClickHouse();
  // No loss is not enough. With 1000 recorded, 1000 different stored and 1003 rows, nothing is
  // lost, but three copies got in and the run fails. A failed launch or delivery fails it too,
  // even when the counts agree.
  const bool ok =
      lost == 0 && rows == stored && played.failed == 0 && stored == recorded && floodOk;
  std::printf("crowd: %s\n", ok ? "OK: every event recorded is stored, once" : "FAILED");
  return ok ? 0 : 1;
}
