// The outbox's sending side, as pure logic: which committed events go to the collector next,
// in batches of at most kBatchEvents JSON lines (each event with the install and its session),
// what the collector's answer means, and how long to wait after a failure. It does no I/O and
// reads no clock: the desktop's uploader thread and the browser page drive it, giving it the
// time in seconds of a steady clock.
//  - 200: the events the answer's "acked" ranges cover are delivered.
//  - 400, 413, 415: the collector refuses the batch as malformed: its events are dropped and
//    counted (a batch it can never take would otherwise block every later one), said once.
//  - 429, 503: waits what Retry-After says (or as after a failure) and sends them again.
//  - no answer, or any other status: waits 1 s, then twice as long after each failure in a
//    row, up to 5 minutes, each wait drawn between half and one and a half of that, so that
//    players cut off together do not all come back at once.
// Delivered events are handed to the store (TakeDelivered), which deletes them in its next
// commit: an event leaves the outbox only once the collector has it. A beacon (a page being
// hidden) sends what is unsent without waiting for an answer; those events stay unsent, and
// go again until an answer covers them: the collector drops the copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/prefs/OutboxEvent.h"

namespace engine {

struct OutboxBatch {
  std::vector<int64_t> seqs;  // ascending
  std::string body;           // one JSON line per event
};

struct CollectorAnswer {
  int status = 0;  // the HTTP status; 0 when no answer came
  std::string body;
  int retryAfterSeconds = -1;  // Retry-After, when it gave seconds
  std::string failure;         // status 0: why, in words
};

class OutboxSender {
 public:
  static constexpr size_t kBatchEvents = 250;
  static constexpr size_t kBeaconBytes = 60000;  // browsers refuse a beacon past 64 KiB
  static constexpr double kFirstWait = 1;        // seconds, after the first failure
  static constexpr double kLongestWait = 300;
  static constexpr double kLongestRetryAfter = 3600;

  // `collector` only names it in messages; `seed` draws the waits.
  OutboxSender(std::string installId, std::string collector, uint64_t seed);

  // Events now in the saves, in the order they were recorded.
  void Add(std::span<const OutboxEvent> events);
  // The next batch (of at most `maxBytes`, but one event whatever its size), unless one is in
  // flight, nothing is unsent, or a wait runs until after `now`.
  std::optional<OutboxBatch> NextBatch(double now, size_t maxBytes = SIZE_MAX);
  void Answered(const CollectorAnswer& answer, double now);
  // For a page being hidden: the unsent events, oldest first, as much as a beacon carries.
  std::optional<OutboxBatch> Beacon();

  // The seqs delivered (or dropped as malformed) since the last call.
  void TakeDelivered(std::vector<int64_t>& seqs);
  // Lines for the player's log since the last call: each kind of trouble is said once.
  void TakeMessages(std::vector<std::string>& lines);

  bool inFlight() const { return posting_; }
  double readyAt() const { return readyAt_; }
  size_t unsent() const { return unsent_.size(); }
  uint64_t refused() const { return refused_; }
  int failuresInARow() const { return failures_; }

 private:
  std::string Line(const OutboxEvent& event) const;
  void Deliver(int64_t seq);
  void WaitAfterFailure(double now, int retryAfterSeconds);

  std::string linePrefix_;  // {"install":"...",
  std::string collector_;
  RandomSource random_;
  std::map<int64_t, std::string> unsent_;  // seq -> the event's line, without the install
  std::vector<int64_t> inFlight_;
  bool posting_ = false;  // a batch is out
  std::vector<int64_t> delivered_;
  std::vector<std::string> messages_;
  double readyAt_ = 0;
  int failures_ = 0;
  uint64_t refused_ = 0;
  bool refusalSaid_ = false;
};

}  // namespace engine
