// Where the outbox's events go once they are in the saves: the desktop's uploader thread
// (platform/net) or the browser page's fetches (platform/web), each driving an OutboxSender.
// SaveStore calls it on the frame loop's thread only, at the end of a frame, and each call
// returns at once: the sending happens elsewhere, and never holds up a frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/prefs/OutboxEvent.h"

namespace engine {

class OutboxDelivery {
 public:
  virtual ~OutboxDelivery() = default;
  // The events the saves held when they opened, then each commit's once it has landed: only
  // events on the disk are sent, so a kill never loses one the collector has not got.
  virtual void Committed(std::span<const OutboxEvent> events) = 0;
  // The seqs delivered (acknowledged, or dropped as malformed) since the last call: the store
  // deletes them in its next commit.
  virtual void TakeDelivered(std::vector<int64_t>& seqs) = 0;
  // The game is ending: sending stops within a bounded time; what is unsent stays in the
  // saves, and TakeDelivered still hands over what was delivered before the stop.
  virtual void Finish() = 0;
};

}  // namespace engine
