/*
 * Runs the collector program as a child process and keeps its counters across restarts. Start
 * launches it and learns its address from the first line it prints, Poll fetches the running
 * totals over HTTP into the last entry of `runs_`, and Total adds the entries up. Access to
 * `runs_` is under `mutex_`. Whatever the collector counted after the last successful Poll is
 * missing from the totals, which is why Stop polls before it ends the process.
 */
#include "tools/crowd/CrowdCollector.h"

#include <signal.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "tools/crowd/HttpGet.h"

namespace crowd {

CrowdCollector::CrowdCollector(std::filesystem::path program, std::vector<std::string> storeArgs,
                               std::filesystem::path folder)
    : program_(std::move(program)), storeArgs_(std::move(storeArgs)), folder_(std::move(folder)) {}

CrowdCollector::~CrowdCollector() {
  Stop();
}

// A successful start stores the port the collector reported, so a later start asks for the same
// one and the address stays valid across restarts.
bool CrowdCollector::Start(std::string& error) {
  const std::filesystem::path out = folder_ / ("collector-" + std::to_string(starts_) + ".out");
  const std::filesystem::path err = folder_ / ("collector-" + std::to_string(starts_) + ".err");
  std::vector<std::string> argv = {program_.string(), "--listen",
                                   "127.0.0.1:" + std::to_string(port_)};
  argv.insert(argv.end(), storeArgs_.begin(), storeArgs_.end());
  // A port just freed by a killed run may take a moment to be free again.
  for (int attempt = 0; attempt < 50; ++attempt) {
    process_ = std::make_unique<ChildProcess>(argv, out, err);
    const std::regex listening("listening on (http://127\\.0\\.0\\.1:([0-9]+))");
    // Up to 300 waits of 20 ms, about 6 seconds per attempt. WaitFor doubles as the pause and ends
    // the attempt early if the process has exited.
    for (int wait = 0; wait < 300; ++wait) {
      std::ifstream in(out);
      std::string line;
      std::smatch match;
      if (std::getline(in, line) && std::regex_search(line, match, listening)) {
        url_ = match[1];
        port_ = std::stoi(match[2]);
        // Counts successful starts only, so failed attempts overwrite the same two files and the
        // next run gets new ones.
        ++starts_;
        std::lock_guard lock(mutex_);
        // A zeroed entry for this run, which Poll fills in; earlier runs keep their last figures.
        runs_.emplace_back();
        return true;
      }
      if (process_->WaitFor(std::chrono::milliseconds(20))) break;
    }
    // Destroying the ChildProcess kills it if it is still running, so attempts do not overlap.
    process_.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::ifstream in(err);
  std::getline(in, error);
  error = "the collector did not start: " + error;
  return false;
}

// Ends the run without a last Poll, as a crash would.
void CrowdCollector::Kill() {
  if (process_) process_->Kill();
  process_.reset();
}

void CrowdCollector::Stop() {
  if (!process_) return;
  Poll();
  process_->Signal(SIGTERM);
  if (!process_->WaitFor(std::chrono::seconds(30))) process_->Kill();
  process_.reset();
}

bool CrowdCollector::Poll() {
  if (!process_) return false;
  std::string body;
  if (!HttpGet(url_ + "/v1/stats", body)) return false;
  // With exceptions turned off, a malformed body gives a discarded value, which the is_object test
  // rejects.
  const nlohmann::json stats = nlohmann::json::parse(body, nullptr, false);
  if (!stats.is_object()) return false;
  CollectorStats read;
  read.batches = stats.value("batches", 0LL);
  read.stored = stats.value("stored", 0LL);
  read.duplicates = stats.value("duplicates", 0LL);
  read.refused = stats.value("refused", 0LL);
  read.busy = stats.value("busy", 0LL);
  read.failed = stats.value("failed", 0LL);
  read.p50Ms = stats.value("p50Ms", 0.0);
  read.p99Ms = stats.value("p99Ms", 0.0);
  read.timed = stats.value("timed", 0LL);
  std::lock_guard lock(mutex_);
  // Replaces the earlier reading rather than adding to it, since the collector reports totals for
  // its whole run.
  if (!runs_.empty()) runs_.back() = read;
  return true;
}

CollectorStats CrowdCollector::Total() {
  std::lock_guard lock(mutex_);
  CollectorStats total;
  for (const CollectorStats& run : runs_) {
    total.batches += run.batches;
    total.stored += run.stored;
    total.duplicates += run.duplicates;
    total.refused += run.refused;
    total.busy += run.busy;
    total.failed += run.failed;
    total.timed += run.timed;
  }
  // Percentiles cannot be summed, so these come from the latest run alone.
  if (!runs_.empty()) {
    total.p50Ms = runs_.back().p50Ms;
    total.p99Ms = runs_.back().p99Ms;
  }
  return total;
}

}  // namespace crowd
