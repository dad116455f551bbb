// A real collector for the delivery's tests: the collector's own server and SQLite store, in a
// folder of the test's, on a free port of 127.0.0.1, stopped at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "collector/CollectorServer.h"
#include "collector/SqliteEventStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace platform::net::test {

using engine::test::TempDir;

class RealCollector {
 public:
  RealCollector() {
    std::string error;
    store_ = collector::SqliteEventStore::Open(file_, error);
    EXPECT_TRUE(store_) << error;
    collector::CollectorOptions options;
    options.port = 0;
    server_ =
        std::make_unique<collector::CollectorServer>(*store_, options, [](const std::string&) {});
    port_ = server_->Bind(error);
    serving_ = std::thread([this] { server_->Serve(); });
  }
  ~RealCollector() {
    server_->Stop();
    serving_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const std::filesystem::path& file() const { return file_; }
  collector::CollectorStats& stats() { return server_->stats(); }
  int64_t stored() {
    collector::StoreTotals totals;
    std::string error;
    store_->Totals(totals, error);
    return totals.events;
  }

 private:
  TempDir dir_;
  std::filesystem::path file_ = dir_.path() / "events.sqlite";
  std::unique_ptr<collector::SqliteEventStore> store_;
  std::unique_ptr<collector::CollectorServer> server_;
  int port_ = -1;
  std::thread serving_;
};

}  // namespace platform::net::test
