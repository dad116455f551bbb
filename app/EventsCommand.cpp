#include "app/EventsCommand.h"

#include <cstdio>

#include "engine/prefs/OutboxEvent.h"
#include "engine/prefs/sqlite/DataDirectory.h"
#include "engine/prefs/sqlite/OutboxReader.h"

EventsCommand::EventsCommand(CLI::App& app, const StorageOptions& options) : options_(options) {
  events_ = app.add_subcommand("events", "Print the event outbox as JSON lines, oldest first");
  events_->fallthrough();
}

int EventsCommand::Run() const {
  engine::OutboxReadResult read = engine::ReadOutbox(engine::DataDirectory(options_.dataDir));
  if (read.b_missing) {
    std::fprintf(stderr, "scrapbook: %s\n", read.error.c_str());
    return 0;
  }
  if (!read.error.empty()) {
    std::fprintf(stderr, "error: %s\n", read.error.c_str());
    return 1;
  }
  for (const engine::OutboxEvent& event : read.events)
    std::printf("%s\n", engine::ToJsonLine(event).c_str());
  return 0;
}
