// What the collector has done since it started, for /v1/stats: batches by outcome, events
// stored and dropped as copies, and how long the answers to batches took (p50, p99). Safe from
// any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace collector {

class CollectorStats {
 public:
  static constexpr size_t kMaxTimings = 4'000'000;  // then the figures are of the first ones

  std::atomic<int64_t> batches{0};  // stored
  std::atomic<int64_t> refused{0};  // malformed, too large, of a type not taken
  std::atomic<int64_t> busy{0};     // turned away while the queue was full
  std::atomic<int64_t> failed{0};   // the store could not take them
  std::atomic<int64_t> stored{0};
  std::atomic<int64_t> duplicates{0};

  void AddTiming(double milliseconds);
  // The stats as JSON, with the store's own totals (a JSON object's text) as "store".
  std::string Json(const std::string& storeTotals);

 private:
  std::mutex mutex_;
  std::vector<float> timings_;
};

}  // namespace collector
