// One event as the collector keeps it: what a game's uploader sent, checked, with the two
// things the dashboard reads out of its fields and the collector's own time of receipt.
// (install, seq) names the event everywhere: a copy sent twice is the same event.
#pragma once

#include <cstdint>
#include <string>

namespace collector {

struct CollectedEvent {
  std::string install;     // 32 lowercase hex digits, made once per install of the game
  std::string session;     // the same, made at each launch
  int64_t seq = 0;         // the install's outbox number, from 1
  int64_t wallTimeMs = 0;  // the device's clock when it was recorded
  int64_t frame = 0;
  std::string service;  // "analytics", "attribution", "publisher"
  std::string name;     // "progression", "design", "level_start"...
  std::string fields;   // a flat JSON object, as compact text
  // Read out of the fields: a progression's level (from 1) and status ("start", "complete"),
  // a design event's id; 0 and "" for the rest.
  int level = 0;
  std::string detail;
  int64_t receivedMs = 0;  // the collector's clock when the batch arrived
};

}  // namespace collector
