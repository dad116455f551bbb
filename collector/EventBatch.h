// A batch as a game posts it to /v1/events: JSON lines, one event each, all of one install,
//   {"install":"<32 hex>","session":"<32 hex>","seq":12,"wallTimeMs":1700000000000,"frame":3,
//    "service":"analytics","event":"progression","fields":{"status":"start","level":"1"}}
// ParseBatch checks every line and refuses the whole batch at the first that is wrong, naming
// it: nothing of a bad batch is stored. The limits keep one request small and bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "collector/CollectedEvent.h"

namespace collector {

inline constexpr size_t kMaxBodyBytes = 1 << 20;  // after gzip is undone
inline constexpr size_t kMaxBatchEvents = 1000;
inline constexpr size_t kMaxFieldsBytes = 2048;  // an event's fields, as JSON text
inline constexpr size_t kMaxFieldCount = 16;
inline constexpr size_t kMaxNameLength = 64;   // service, event and field names
inline constexpr size_t kMaxTextLength = 256;  // a field's text value

struct ParsedBatch {
  std::vector<CollectedEvent> events;
  std::string error;  // empty when every line is good; else "line N: what is wrong"
};

ParsedBatch ParseBatch(std::string_view body, int64_t receivedMs);

}  // namespace collector
