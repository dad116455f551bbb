// A set of an install's sequence numbers kept as ranges: an install sends its events mostly in
// order, so what a collector holds of it is a few ranges however many events. The ingest
// queue answers a batch with the ranges it holds; the ClickHouse store keeps one set per
// install it has seen, to drop what it has stored already.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace collector {

class SeqSet {
 public:
  bool Contains(int64_t seq) const;
  void Insert(int64_t seq);
  // [first, last] pairs, in order.
  std::vector<std::pair<int64_t, int64_t>> Ranges() const;

 private:
  std::map<int64_t, int64_t> ranges_;  // first -> last
};

}  // namespace collector
