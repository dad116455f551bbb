/*
 * Client threads take batch numbers from one shared counter, build each batch's text themselves
 * and post it, so a slow answer holds up only its own client. Each thread gathers its timings
 * privately and merges them once, under the mutex, when it runs out of batches. The percentiles
 * are read after the join. The clock covers building, posting and the waits after a 429.
 */
#include "tools/crowd/Flood.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/crowd/HttpGet.h"

namespace crowd {

namespace {

// Batch `index`: events 1..count of install `index`, the kinds a level plays.
std::string Batch(int64_t index, int count) {
  // Five characters and 27 hex digits make 32, and the terminator fills the last byte.
  char install[33];
  std::snprintf(install, sizeof install, "f100d%027llx", static_cast<unsigned long long>(index));
  std::string session = install;
  session[0] = 'e';
  static const char* const kKinds[] = {
      R"("service":"analytics","event":"progression","fields":{"status":"start","level":"1"})",
      R"("service":"analytics","event":"design","fields":{"id":"StickerPeel"})",
      R"("service":"analytics","event":"design","fields":{"id":"ChangePage"})",
      R"("service":"analytics","event":"design","fields":{"id":"Stick"})",
      R"("service":"publisher","event":"level_start","fields":{"level":0,"attempt":1})",
  };
  std::string body;
  body.reserve(static_cast<size_t>(count) * 230);
  for (int seq = 1; seq <= count; ++seq) {
    body += "{\"install\":\"";
    body += install;
    body += "\",\"session\":\"" + session + "\",\"seq\":" + std::to_string(seq) +
            ",\"wallTimeMs\":" + std::to_string(1700000000000 + seq * 700) +
            ",\"frame\":" + std::to_string(seq * 42) + ",";
    // seq 1 takes the second kind, and seq 5 wraps round to the first.
    body += kKinds[seq % 5];
    body += "}\n";
  }
  return body;
}

}  // namespace

FloodResult Flood(const std::string& collector, int64_t events, int clients, int batchEvents) {
  // Rounded up: 2500 events in batches of 1000 make 3 batches, the last of 2500 - 2000 = 500
  // events. batchEvents must be above zero.
  const int64_t batches = (events + batchEvents - 1) / batchEvents;
  std::atomic<int64_t> next{0}, failed{0};
  std::mutex mutex;
  std::vector<double> timings;
  const std::string url = collector + "/v1/events";
  const char* const headers[] = {"Content-Type: application/x-ndjson", nullptr};
  const auto began = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int client = 0; client < clients; ++client) {
    threads.emplace_back([&] {
      std::vector<double> mine;
      for (int64_t index; (index = next++) < batches;) {
        const int count =
            static_cast<int>(std::min<int64_t>(batchEvents, events - index * batchEvents));
        const std::string body = Batch(index, count);
        std::string answer;
        double seconds = 0;
        // A busy collector (429) is asked again, as a game would after its wait.
        int status = 0;
        // The same body goes out on each try, so its installs and numbers do not change. After 100
        // tries, about 5 seconds of waiting, a 429 counts as failed. The timing kept is the last
        // try's alone.
        for (int tries = 0;
             tries < 100 && (status = HttpPost(url, body, headers, answer, seconds)) == 429;
             ++tries)
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (status != 200) ++failed;
        mine.push_back(seconds * 1000);
      }
      std::lock_guard lock(mutex);
      timings.insert(timings.end(), mine.begin(), mine.end());
    });
  }
  for (std::thread& thread : threads) thread.join();
  FloodResult result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  result.batches = batches;
  result.failed = failed;
  result.events = events;
  std::sort(timings.begin(), timings.end());
  if (!timings.empty()) {
    result.p50Ms = timings[timings.size() / 2];
    // With 400 timings this reads index 396, and the median index 200.
    result.p99Ms = timings[std::min(timings.size() - 1, timings.size() * 99 / 100)];
  }
  return result;
}

}  // namespace crowd
