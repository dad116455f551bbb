// The collector's ingest at its fastest: clients post batches of made-up events of installs of
// their own, as fast as the answers come, and the time the collector takes to store them all
// is measured. For `./x crowd`, into a store of its own so the players' figures stay theirs.
#pragma once

#include <cstdint>
#include <string>

namespace crowd {

struct FloodResult {
  int64_t events = 0;  // sent, each acknowledged
  int64_t batches = 0;
  int64_t failed = 0;           // batches not answered 200
  double seconds = 0;           // from the first post to the last answer
  double p50Ms = 0, p99Ms = 0;  // the answers, as the clients timed them
};

FloodResult Flood(const std::string& collector, int64_t events, int clients, int batchEvents);

}  // namespace crowd
