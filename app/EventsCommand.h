// `scrapbook events [--data-dir DIR]`: prints the event outbox of the store, one JSON line per
// event, oldest first. Exits 0 (nothing printed when there is no store yet), 4 when the store
// cannot be read or a running scrapbook holds it, 2 when DIR is not a folder. Registered by
// main.cpp.
#pragma once

#include <CLI/CLI.hpp>

#include "app/ExitStatus.h"
#include "app/StorageOptions.h"

class EventsCommand {
 public:
  static constexpr int kBadFolder = exit_status::kBadInput;
  static constexpr int kUnreadable = exit_status::kSaves;

  // Adds the `events` subcommand to `app`; --data-dir may come before or after it.
  EventsCommand(CLI::App& app, StorageOptions& options);

  bool chosen() const { return events_->parsed(); }
  int Run() const;

 private:
  CLI::App* events_;
  const StorageOptions& options_;
};
