#include "engine/prefs/Outbox.h"

#include <limits>

namespace engine {

int64_t Outbox::Record(std::string_view service, std::string_view name, std::string fields) {
  if (!recording_) return 0;
  // Numbers only grow, so the outbox keeps its order; past the largest there is none to give
  // (a store edited by hand), and a wrapped number would sort before every older event.
  const Loss loss = lastSequence_ == std::numeric_limits<int64_t>::max() ? Loss::kNumbersUsedUp
                    : pending_.size() >= kMaxPending                     ? Loss::kBacklogFull
                                                                         : Loss::kNone;
  if (loss != Loss::kNone) {
    if (lost_++ == 0) firstLoss_ = loss;
    return 0;
  }
  OutboxEvent& event = pending_.emplace_back();
  event.sequence = ++lastSequence_;
  event.wallTimeMs = clock_.wallTimeMs ? *clock_.wallTimeMs : SystemWallTimeMs();
  event.frame = clock_.frameCount;
  event.service = service;
  event.name = name;
  event.fields = std::move(fields);
  event.session = session_;
  if (listener_) listener_(event);
  return event.sequence;
}

}  // namespace engine
