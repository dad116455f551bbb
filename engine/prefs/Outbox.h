// The event outbox: every event a service client accepts is numbered, stamped and held here
// until the end of the frame, when SaveStore writes it in the same transaction as the prefs.
// Recording is cheap (no disk); a listener (--events-out) sees each event as it is recorded.
// While the disk refuses the store, unsent events wait here, at most kMaxPending of them: an
// event past that, or one recorded when no sequence number is left, is lost and counted.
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
  static constexpr size_t kMaxPending = 10000;  // events waiting for the disk

  explicit Outbox(const FrameClock& clock) : clock_(clock) {}

  // Accepts one event and returns its sequence number; `fields` is a JSON object text.
  // Returns 0 for an event that is lost (see lost()); the listener does not see it either.
  int64_t Record(std::string_view service, std::string_view name, std::string fields);
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // The listener set now, so that another may hand the events on to it.
  const Listener& listener() const { return listener_; }
  // The launch every event recorded from now on belongs to (see engine/services/AnalyticsIds.h).
  void SetSession(std::string session) { session_ = std::move(session); }
  // Off (the player turned analytics off): Record keeps nothing, tells no listener, and
  // returns 0; nothing is counted as lost.
  void SetRecording(bool recording) { recording_ = recording; }
  bool recording() const { return recording_; }

  // Events refused so far, and why the first one was.
  enum class Loss { kNone, kBacklogFull, kNumbersUsedUp };
  uint64_t lost() const { return lost_; }
  Loss firstLoss() const { return firstLoss_; }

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
  uint64_t lost_ = 0;
  Loss firstLoss_ = Loss::kNone;
  Listener listener_;
  std::string session_;
  bool recording_ = true;
};

}  // namespace engine
