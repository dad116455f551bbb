// The collector's HTTP side:
//   POST /v1/events            a batch of JSON lines (gzip or plain; see EventBatch.h): 200
//                              {"stored":N,"duplicates":M,"acked":[[first,last],...]} once it
//                              is stored; 400 malformed, 413 too large, 415 not JSON lines
//                              (nothing stored); 429 busy and 503 store down, with Retry-After
//   GET  /dashboard            the dashboard page, its script and its charting library
//   GET  /dashboard/figures.json   the figures it draws, counted in the store
//   GET  /v1/stats             what the collector has done since it started, and the store's totals
// Browsers may post events from any page (the game's page is served from elsewhere), with no
// credentials: --allow-origin narrows that.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "collector/CollectorStats.h"
#include "collector/EventStore.h"
#include "collector/IngestQueue.h"

namespace httplib {
class Request;
class Response;
class Server;
class ContentReader;
}  // namespace httplib

namespace collector {

struct CollectorOptions {
  std::string host = "127.0.0.1";
  int port = 8787;  // 0: any free port
  std::string allowOrigin = "*";
  size_t maxWaitingEvents = 200000;
  int threads = 64;  // connections served at once
};

class CollectorServer {
 public:
  using LogLine = std::function<void(const std::string&)>;

  CollectorServer(EventStore& store, CollectorOptions options, LogLine log);
  ~CollectorServer();

  // The port it listens on, or -1 with `error`.
  int Bind(std::string& error);
  // Answers requests until Stop; then the batches still waiting are written.
  void Serve();
  void Stop();

  CollectorStats& stats() { return stats_; }

 private:
  void HandleEvents(const httplib::Request& request, httplib::Response& response,
                    const httplib::ContentReader& reader);
  void Refuse(httplib::Response& response, int status, const std::string& why);
  void ReportStoreFailure(const std::string& error);

  EventStore& store_;
  CollectorOptions options_;
  LogLine log_;
  CollectorStats stats_;
  IngestQueue queue_;
  std::unique_ptr<httplib::Server> http_;
  std::mutex reportMutex_;
  bool b_storeFailing_ = false;  // so a store that is down is one line, not one per batch
  bool b_refusalReported_ = false;
};

}  // namespace collector
