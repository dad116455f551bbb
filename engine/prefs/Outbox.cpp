#include "engine/prefs/Outbox.h"

#include <chrono>

namespace engine {

int64_t Outbox::Record(std::string_view service, std::string_view name, std::string fields) {
  using namespace std::chrono;
  OutboxEvent& event = pending_.emplace_back();
  event.sequence = ++lastSequence_;
  event.wallTimeMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  event.frame = clock_.frameCount;
  event.service = service;
  event.name = name;
  event.fields = std::move(fields);
  if (listener_) listener_(event);
  return event.sequence;
}

}  // namespace engine
