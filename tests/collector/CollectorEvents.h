// Events for the collector's tests: as a game's uploader writes them (a JSON line) and as the
// collector keeps them, and a small play-through of a few installs whose figures are known.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "collector/CollectedEvent.h"

namespace collector::test {

inline std::string InstallId(int n) {
  std::string id = "00000000000000000000000000000000";
  const std::string digits = std::to_string(n);
  id.replace(id.size() - digits.size(), digits.size(), digits);
  return id;
}

inline std::string SessionId(int install, int launch) {
  std::string id = InstallId(install * 100 + launch);
  id[0] = 'e';
  return id;
}

inline CollectedEvent Event(int install, int64_t seq, std::string service = "analytics",
                            std::string name = "design", std::string detail = "Stick",
                            int level = 0) {
  CollectedEvent event;
  event.install = InstallId(install);
  event.session = SessionId(install, 1);
  event.seq = seq;
  event.wallTimeMs = 1700000000000 + seq * 1000;
  event.frame = seq * 60;
  event.service = std::move(service);
  event.name = std::move(name);
  event.detail = std::move(detail);
  event.level = level;
  event.fields = event.name == "design" ? "{\"id\":\"" + event.detail + "\"}" : "{}";
  event.receivedMs = 1700000000000;
  return event;
}

inline std::string Line(const CollectedEvent& event) {
  return "{\"install\":\"" + event.install + "\",\"session\":\"" + event.session +
         "\",\"seq\":" + std::to_string(event.seq) +
         ",\"wallTimeMs\":" + std::to_string(event.wallTimeMs) +
         ",\"frame\":" + std::to_string(event.frame) + ",\"service\":\"" + event.service +
         "\",\"event\":\"" + event.name + "\",\"fields\":" + event.fields + "}\n";
}

// Three installs. 1: a first run through level 2, in two sessions (killed in level 2 once,
// level 1 taking 60 s); 2: stops after cutting its first picture (level 1 started at day 2);
// 3: completes level 1 in 30 s and stops before its first sticker. Days are of receipt.
inline std::vector<CollectedEvent> SmallCrowd() {
  constexpr int64_t kDay = 86400000;
  std::vector<CollectedEvent> events;
  auto add = [&](int install, int launch, int64_t seq, int64_t wallSeconds, int64_t day,
                 const char* service, const char* name, const char* detail, int level) {
    CollectedEvent event = Event(install, seq, service, name, detail, level);
    event.session = SessionId(install, launch);
    event.wallTimeMs = 1700000000000 + wallSeconds * 1000;
    event.receivedMs = 1700006400000 + day * kDay;  // 2023-11-15 00:00 UTC, plus days
    if (std::string(name) == "progression")
      event.fields = "{\"status\":\"" + std::string(detail) + "\",\"level\":\"" +
                     std::to_string(level) + "\"}";
    events.push_back(event);
  };
  add(1, 1, 1, 0, 0, "publisher", "game_start", "", 0);
  add(1, 1, 2, 1, 0, "analytics", "progression", "start", 1);
  add(1, 1, 3, 10, 0, "analytics", "design", "StickerPeel", 0);
  add(1, 1, 4, 20, 0, "analytics", "design", "ChangePage", 0);
  add(1, 1, 5, 61, 0, "analytics", "progression", "complete", 1);
  add(1, 1, 6, 70, 0, "analytics", "design", "Stick", 0);
  add(1, 1, 7, 80, 0, "analytics", "progression", "start", 2);
  add(1, 2, 8, 500, 1, "publisher", "game_start", "", 0);
  add(1, 2, 9, 501, 1, "analytics", "progression", "start", 2);
  add(1, 2, 10, 541, 1, "analytics", "progression", "complete", 2);
  add(2, 1, 1, 0, 1, "publisher", "game_start", "", 0);
  add(2, 1, 2, 2, 1, "analytics", "progression", "start", 1);
  add(2, 1, 3, 9, 1, "analytics", "design", "StickerPeel", 0);
  add(3, 1, 1, 0, 1, "publisher", "game_start", "", 0);
  add(3, 1, 2, 5, 1, "analytics", "progression", "start", 1);
  add(3, 1, 3, 8, 1, "analytics", "design", "StickerPeel", 0);
  add(3, 1, 4, 9, 1, "analytics", "design", "ChangePage", 0);
  add(3, 1, 5, 35, 1, "analytics", "progression", "complete", 1);
  return events;
}

}  // namespace collector::test
