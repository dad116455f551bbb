/*
 * Keeps ranges that neither overlap nor touch, since Insert joins a number to its neighbours.
 */
#include "collector/SeqSet.h"

namespace collector {

bool SeqSet::Contains(int64_t seq) const {
  // Finds the first range that starts past seq, so only the one before it can hold seq.
  auto after = ranges_.upper_bound(seq);
  if (after == ranges_.begin()) return false;
  return std::prev(after)->second >= seq;
}

void SeqSet::Insert(int64_t seq) {
  if (Contains(seq)) return;
  auto after = ranges_.upper_bound(seq);
  const bool joinsBefore = after != ranges_.begin() && std::prev(after)->second == seq - 1;
  const bool joinsAfter = after != ranges_.end() && after->first == seq + 1;
  // Inserting 4 into [1,3] and [5,6] leaves [1,6].
  if (joinsBefore && joinsAfter) {
    std::prev(after)->second = after->second;
    ranges_.erase(after);
  } else if (joinsBefore) {
    std::prev(after)->second = seq;
  } else if (joinsAfter) {
    // A map's key cannot be changed in place, so the range is entered again under its new first.
    const int64_t last = after->second;
    ranges_.erase(after);
    ranges_.emplace(seq, last);
  } else {
    ranges_.emplace(seq, seq);
  }
}

std::vector<std::pair<int64_t, int64_t>> SeqSet::Ranges() const {
  return {ranges_.begin(), ranges_.end()};
}

}  // namespace collector
