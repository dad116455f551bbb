// The collector as the crowd runs it: a scrapbook-collector process on 127.0.0.1, started on
// a free port and restarted on that same port after a kill, so the players' saved address
// stays right. What each run of it reported in /v1/stats is kept, read every moment, since a
// killed one cannot be asked afterwards.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/crowd/ChildProcess.h"

namespace crowd {

struct CollectorStats {
  long long batches = 0, stored = 0, duplicates = 0, refused = 0, busy = 0, failed = 0;
  double p50Ms = 0, p99Ms = 0;
  long long timed = 0;
};

class CrowdCollector {
 public:
  // `storeArgs`: --sqlite FILE or --clickhouse URL.
  CrowdCollector(std::filesystem::path program, std::vector<std::string> storeArgs,
                 std::filesystem::path folder);
  ~CrowdCollector();

  bool Start(std::string& error);  // the first time on a free port, then on that port
  void Kill();                     // SIGKILL: what it had not stored is the players' again
  void Stop();                     // SIGTERM: it stores what it received, then ends
  bool running() const { return process_ != nullptr; }
  const std::string& url() const { return url_; }

  // Reads /v1/stats of the run going on; false when it did not answer.
  bool Poll();
  // Every run's last stats, added up; the latencies are the last run's.
  CollectorStats Total();
  int starts() const { return starts_; }

 private:
  std::filesystem::path program_;
  std::vector<std::string> storeArgs_;
  std::filesystem::path folder_;
  std::unique_ptr<ChildProcess> process_;
  std::string url_;
  int port_ = 0;
  int starts_ = 0;
  std::mutex mutex_;
  std::vector<CollectorStats> runs_;  // one per start
};

}  // namespace crowd
