// One event a service client accepted, as the outbox keeps it: numbered in the order it was
// recorded, stamped with the wall time and the frame, and its fields as a JSON object text.
// The same JSON line is written by --events-out and printed by `scrapbook events`; the
// session goes only to the collector, with the install (engine/services/OutboxSender.h).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct OutboxEvent {
  int64_t sequence = 0;    // 1, 2, 3... across runs: never reused
  int64_t wallTimeMs = 0;  // milliseconds since 1970-01-01 UTC
  uint64_t frame = 0;      // the engine frame it was recorded in; 0 before the first frame
  std::string service;     // "analytics", "attribution", "publisher"
  std::string name;
  std::string fields;        // a JSON object
  std::string session = {};  // the launch that recorded it (engine/services/AnalyticsIds.h)
};

// {"seq":1,"wallTimeMs":...,"frame":3,"service":"...","event":"...","fields":{...}} with no
// line break; `fields` is inserted as it stands, so it must be a JSON object.
std::string ToJsonLine(const OutboxEvent& event);

}  // namespace engine
