/*
 * Keeps answer times under a mutex and writes them, with the atomic counters, as one JSON text.
 * Json copies the times under the lock and sorts the copy after letting go, so a thread in
 * AddTiming may wait for a copy but not for a sort.
 */
#include "collector/CollectorStats.h"

#include <algorithm>

namespace collector {

void CollectorStats::AddTiming(double milliseconds) {
  std::lock_guard lock(mutex_);
  if (timings_.size() < kMaxTimings) timings_.push_back(static_cast<float>(milliseconds));
}

std::string CollectorStats::Json(const std::string& storeTotals) {
  std::vector<float> sorted;
  {
    std::lock_guard lock(mutex_);
    sorted = timings_;
  }
  std::sort(sorted.begin(), sorted.end());
  // Takes the element at floor(q * n), held to the last one: of 10 times, p50 is sorted[5] and p99
  // is sorted[9].
  auto quantile = [&sorted](double q) {
    if (sorted.empty()) return 0.0;
    auto at =
        std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())));
    return static_cast<double>(sorted[at]);
  };
  char times[128];
  std::snprintf(times, sizeof times, "\"p50Ms\":%.3f,\"p99Ms\":%.3f,\"timed\":%zu", quantile(0.5),
                quantile(0.99), sorted.size());
  return "{\"batches\":" + std::to_string(batches) + ",\"refused\":" + std::to_string(refused) +
         ",\"busy\":" + std::to_string(busy) + ",\"failed\":" + std::to_string(failed) +
         ",\"stored\":" + std::to_string(stored) + ",\"duplicates\":" + std::to_string(duplicates) +
         "," + times + ",\"store\":" + storeTotals + "}";
}

}  // namespace collector
