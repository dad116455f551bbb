#include "app/EventsCommand.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/prefs/JsonText.h"
#include "engine/prefs/OutboxEvent.h"
#include "platform/sqlite/DataDirectory.h"
#include "platform/sqlite/OutboxReader.h"

EventsCommand::EventsCommand(CLI::App& app, StorageOptions& options) : options_(options) {
  events_ = app.add_subcommand("events", "Print the event outbox as JSON lines, oldest first");
  // Its own --data-dir, so `scrapbook events --help` lists it; it sets the same value as the
  // one before the subcommand.
  AddDataDirOption(*events_, options);
}

int EventsCommand::Run() const {
  engine::OutboxReadResult read = engine::ReadOutbox(engine::DataDirectory(options_.dataDir));
  if (read.b_missing) {
    std::fprintf(stderr, "scrapbook: %s\n", read.error.c_str());
    return 0;
  }
  if (read.b_notAFolder) {
    std::fprintf(stderr, "error: %s\n", read.error.c_str());
    return kBadFolder;
  }
  if (!read.error.empty()) {
    std::fprintf(stderr, "error: %s\n", read.error.c_str());
    return kUnreadable;
  }
  for (engine::OutboxEvent& event : read.events) {
    // Only a program other than the game writes fields that are not a JSON object; the line
    // must still parse, so they are printed as text.
    nlohmann::json fields = nlohmann::json::parse(event.fields, nullptr, false);
    if (!fields.is_object()) {
      std::fprintf(stderr, "error: %s: event %lld: its fields are not a JSON object\n",
                   read.file.string().c_str(), static_cast<long long>(event.sequence));
      std::string text = "{\"text\":";
      engine::AppendJsonString(text, event.fields);
      event.fields = text + "}";
    }
    std::printf("%s\n", engine::ToJsonLine(event).c_str());
  }
  if (read.dropped > 0) {
    std::fprintf(stderr, "scrapbook: %llu older event(s) were dropped to make room\n",
                 static_cast<unsigned long long>(read.dropped));
  }
  return 0;
}
