// `scrapbook deliver [--data-dir DIR] [--collector URL] [--within SECONDS]`: sends what the
// outbox holds to the collector, without playing, and waits until the collector has all of it
// or SECONDS (default 60) have passed. Exits 0 when the outbox is empty, 1 when events are left
// (or no collector is set, or the store cannot be used). For a game's maker, a test or
// `./x crowd`, which empties every player's outbox at its end. Registered by main.cpp.
#pragma once

#include <CLI/CLI.hpp>

#include "app/StorageOptions.h"

class DeliverCommand {
 public:
  DeliverCommand(CLI::App& app, StorageOptions& options);

  bool chosen() const { return deliver_->parsed(); }
  int Run() const;

 private:
  CLI::App* deliver_;
  const StorageOptions& options_;
  double within_ = 60;
};
