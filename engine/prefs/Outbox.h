// The event outbox: every event a service client accepts is numbered, stamped and held here
// until the end of the frame, when SaveStore writes it in the same transaction as the prefs.
// Recording is cheap (no disk); a listener (--events-out) sees each event as it is recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/prefs/OutboxEvent.h"

namespace engine {

class Outbox {
 public:
  using Listener = std::function<void(const OutboxEvent&)>;

  explicit Outbox(const FrameClock& clock) : clock_(clock) {}

  // Accepts one event and returns its sequence number; `fields` is a JSON object text.
  int64_t Record(std::string_view service, std::string_view name, std::string fields);
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // [Store side]
  std::span<const OutboxEvent> pending() const { return pending_; }
  void MarkCommitted() { pending_.clear(); }
  // Numbers the next event after `lastSequence`, the last one the backend holds.
  void ContinueAfter(int64_t lastSequence) { lastSequence_ = lastSequence; }
  int64_t lastSequence() const { return lastSequence_; }

 private:
  const FrameClock& clock_;
  std::vector<OutboxEvent> pending_;
  int64_t lastSequence_ = 0;
  Listener listener_;
};

}  // namespace engine
