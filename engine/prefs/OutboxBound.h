// How many unsent events a store keeps. Nothing leaves the outbox until a sender has delivered
// it, so without a bound a player who is never online would fill the disk with analytics:
// past either limit, the backend drops the oldest events in the commit that adds the new ones,
// and counts them. SaveStore says so once.
#pragma once

#include <cstdint>

namespace engine {

struct OutboxBound {
  uint64_t maxEvents = 0;
  uint64_t maxBytes = 0;  // of the store as its backend measures it (a file's pages in use)
};

// The desktop's store file, and the memory that stands in for it when it cannot be written.
inline constexpr OutboxBound kOutboxBound{100000, uint64_t{16} << 20};

}  // namespace engine
