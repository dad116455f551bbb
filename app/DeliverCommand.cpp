/*
 * Opens the store, attaches it to an engine that is never stepped, and polls the uploader until
 * nothing is unsent or the deadline passes. It then closes the engine and turns both the count
 * left and the outcome of the close into the exit status.
 */
#include "app/DeliverCommand.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/GameStorage.h"
#include "engine/main/Engine.h"
#include "platform/net/Uploader.h"

DeliverCommand::DeliverCommand(CLI::App& app, StorageOptions& options) : options_(options) {
  deliver_ = app.add_subcommand("deliver",
                                "Send the event outbox to the collector, and wait "
                                "until it has all of it");
  AddDataDirOption(*deliver_, options);
  AddAnalyticsOptions(*deliver_, options.analytics);
  deliver_->add_option("--within", within_, "Seconds to wait at most (default 60)")
      ->check(CLI::Range(0.0, 86400.0));
}

int DeliverCommand::Run() const {
  GameStorage store;
  if (int failed = store.Open(options_)) return failed;
  engine::Engine engine;
  store.AttachTo(engine);
  platform::net::Uploader* uploader = store.analytics().uploader();
  if (!uploader) {
    std::fprintf(stderr,
                 "scrapbook: no collector to deliver to: give --collector URL, or set "
                 "SCRAPBOOK_COLLECTOR (and no --no-analytics)\n");
    return 1;
  }
  const size_t unsent = uploader->unsent();
  // A steady clock keeps the wait independent of changes to the system time. With --within 0 the
  // loop body never runs, and the count is only reported.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(within_);
  // The store deletes what is delivered at each commit, as the game does at each frame.
  while (uploader->unsent() > 0 && std::chrono::steady_clock::now() < until) {
    engine.store().Commit();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const size_t left = uploader->unsent();
  const bool saved = engine.Close();
  std::printf("scrapbook: delivered %zu events, %zu left in the outbox\n", unsent - left, left);
  // An empty outbox is not enough for 0, as a failed close also gives 1. With 12 events unsent and
  // 3 left, 9 are printed as delivered and the status is 1.
  return left == 0 && saved ? 0 : 1;
}
