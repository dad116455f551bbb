// scrapbook-collector: receives the events the games send, keeps each once in an SQLite file
// (the default: one machine, no set-up) or in ClickHouse (--clickhouse URL), and serves the
// dashboard that shows them to the game's maker. SIGINT or SIGTERM stops it: the batches
// already received are stored first.

#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <thread>

#include "collector/ClickHouseEventStore.h"
#include "collector/CollectorServer.h"
#include "collector/SqliteEventStore.h"
#include "engine/core/OneLine.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kCannotStart = 1;

void Say(const std::string& line) {
  std::fprintf(stderr, "scrapbook-collector: %s\n", line.c_str());
}

// HOST:PORT into its parts.
bool SplitListen(const std::string& listen, collector::CollectorOptions& options) {
  const size_t colon = listen.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  const std::string port = listen.substr(colon + 1);
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
    return false;
  options.host = listen.substr(0, colon);
  options.port = std::stoi(port);
  return options.port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "scrapbook-collector: stores the events Scrapbook games send and serves their "
      "dashboard."};
  std::string listen = "127.0.0.1:8787";
  std::string sqliteFile = "scrapbook-events.sqlite";
  std::string clickhouseUrl;
  std::string clickhouseDatabase;
  collector::CollectorOptions options;
  app.add_option("--listen", listen,
                 "HOST:PORT to listen on (default 127.0.0.1:8787; port 0 picks a free one)");
  auto* sqlite = app.add_option(
      "--sqlite", sqliteFile, "Store into this SQLite file (the default: scrapbook-events.sqlite)");
  app.add_option("--clickhouse", clickhouseUrl,
                 "Store into ClickHouse at this HTTP address (http://HOST:PORT); its user and "
                 "password come from SCRAPBOOK_CLICKHOUSE_USER and SCRAPBOOK_CLICKHOUSE_PASSWORD")
      ->excludes(sqlite);
  app.add_option("--clickhouse-database", clickhouseDatabase,
                 "The ClickHouse database of the table (default: the server's)");
  app.add_option("--allow-origin", options.allowOrigin,
                 "Pages whose scripts may post events (default *: any page; no credentials)");
  app.add_option("--max-waiting-events", options.maxWaitingEvents,
                 "Events that may wait for the store before batches are turned away (429)")
      ->check(CLI::Range(size_t{1}, size_t{100'000'000}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    Say(engine::OneLine(e.what()));
    return kUsageError;
  }
  if (!SplitListen(listen, options)) {
    Say("--listen: expected HOST:PORT, got '" + engine::OneLine(listen) + "'");
    return kUsageError;
  }

  std::unique_ptr<collector::EventStore> store;
  std::string error;
  if (!clickhouseUrl.empty()) {
    collector::ClickHouseAddress address;
    if (!collector::ClickHouseAddress::Parse(clickhouseUrl, clickhouseDatabase, address, error)) {
      Say(error);
      return kUsageError;
    }
    store = collector::ClickHouseEventStore::Open(address, error);
  } else {
    store = collector::SqliteEventStore::Open(sqliteFile, error);
  }
  if (!store) {
    Say("error: " + error);
    return kCannotStart;
  }

  // The signals are taken by a thread of their own, which stops the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  collector::CollectorServer server(*store, options, Say);
  const int port = server.Bind(error);
  if (port < 0) {
    Say("error: " + error);
    return kCannotStart;
  }
  std::thread waiter([&server, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  // stdout carries this one line, so a script can read the port it chose.
  std::printf("listening on http://%s:%d/ (dashboard: http://%s:%d/dashboard), storing into %s\n",
              options.host.c_str(), port, options.host.c_str(), port, store->Describe().c_str());
  std::fflush(stdout);
  server.Serve();
  pthread_kill(waiter.native_handle(), SIGTERM);  // it may still wait, if Serve ended by itself
  waiter.join();
  Say("stopped");
  return 0;
}
