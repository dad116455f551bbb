/*
 * Takes batches of events over HTTP, checks and parses them, passes them to a queue and answers
 * with what became of them; it also serves a dashboard, its figures and running counts. The
 * constructor registers the routes; Bind must then succeed before Serve, and Stop ends serving. A
 * batch goes through HandleEvents: header checks, a size-limited read, parsing, Submit, then a
 * reply chosen by the result. Handlers run on a thread pool, so the flags that limit repeated log
 * lines are guarded by reportMutex_.
 */
#include "collector/CollectorServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>

#include "collector/DashboardAssets.h"
#include "collector/EventBatch.h"

namespace collector {

namespace {

constexpr int kBusyRetrySeconds = 2;
constexpr int kStoreDownRetrySeconds = 10;
constexpr time_t kKeepAliveSeconds = 2;  // an idle connection holds one of the threads
constexpr time_t kReadSeconds = 10;
constexpr size_t kMaxDrainedBytes = 16 << 20;  // of a batch too large, read to answer it

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The media type of a Content-Type value, lowercased, without its parameters.
std::string MediaType(const std::string& header) {
  // "Text/Plain ; charset=utf-8" is cut at the semicolon, loses its trailing space and ends as
  // "text/plain". Without a semicolon, find gives npos and the whole value is kept.
  std::string type = header.substr(0, header.find(';'));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
  // char may hold.
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type;
}

std::string ErrorJson(const std::string& why) {
  return nlohmann::json{{"error", why}}.dump();
}

}  // namespace

// The queue's limit is read from the member options_, because the parameter has been moved from by
// then. Several routes capture `this`, so the object must stay at its address while the server
// runs.
CollectorServer::CollectorServer(EventStore& store, CollectorOptions options, LogLine log)
    : store_(store),
      options_(std::move(options)),
      log_(std::move(log)),
      queue_(store, options_.maxWaitingEvents),
      http_(std::make_unique<httplib::Server>()) {
  httplib::Server& http = *http_;
  const int threads = options_.threads;
  // httplib takes ownership of the pool returned here and deletes it.
  http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http.set_keep_alive_timeout(kKeepAliveSeconds);
  http.set_keep_alive_max_count(1000);
  http.set_read_timeout(kReadSeconds);
  http.set_write_timeout(kReadSeconds);
  http.set_payload_max_length(kMaxDrainedBytes);

  const std::string origin = options_.allowOrigin;
  http.Options("/v1/events", [origin](const httplib::Request&, httplib::Response& response) {
    response.set_header("Access-Control-Allow-Origin", origin);
    response.set_header("Access-Control-Allow-Methods", "POST");
    response.set_header("Access-Control-Allow-Headers", "Content-Type");
    response.set_header("Access-Control-Max-Age", "86400");
    response.status = 204;
  });
  http.Post("/v1/events", [this](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& reader) {
    HandleEvents(request, response, reader);
  });

  // The handler keeps only a view of `body`, so the bytes behind it must last as long as the
  // server.
  auto serve = [&http](const char* path, std::string_view body, const char* type) {
    http.Get(path, [body, type](const httplib::Request&, httplib::Response& response) {
      response.set_content(body.data(), body.size(), type);
      // The page runs only its own files: no inline script, nothing from elsewhere.
      response.set_header("Content-Security-Policy",
                          "default-src 'self'; style-src 'self' 'unsafe-inline'");
      response.set_header("X-Content-Type-Options", "nosniff");
    });
  };
  serve("/dashboard", kDashboardPage, "text/html; charset=utf-8");
  serve("/dashboard/dashboard.js", kDashboardScript, "text/javascript; charset=utf-8");
  serve("/dashboard/uPlot.iife.min.js", kUplotScript, "text/javascript; charset=utf-8");
  serve("/dashboard/uPlot.min.css", kUplotStyle, "text/css; charset=utf-8");
  http.Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/dashboard");
  });
  http.Get("/favicon.ico", [](const httplib::Request&, httplib::Response& response) {
    response.status = 204;  // none: a browser asks for one with every page
  });
  http.Get("/dashboard/figures.json", [this](const httplib::Request&, httplib::Response& response) {
    DashboardFigures figures;
    std::string error;
    response.set_header("Cache-Control", "no-store");
    if (!store_.Figures(figures, error)) {
      ReportStoreFailure(error);
      response.status = 503;
      response.set_content(ErrorJson("the store cannot be read right now"), "application/json");
      return;
    }
    response.set_content(FiguresJson(figures), "application/json");
  });
  http.Get("/v1/stats", [this](const httplib::Request&, httplib::Response& response) {
    StoreTotals totals;
    std::string error;
    // When the totals cannot be read, the reply still goes out with the server's own counts and
    // null in their place.
    std::string stored = "null";
    if (store_.Totals(totals, error)) {
      stored =
          nlohmann::json{
              {"rows", totals.rows}, {"events", totals.events}, {"installs", totals.installs}}
              .dump();
    }
    response.set_header("Cache-Control", "no-store");
    response.set_content(stats_.Json(stored), "application/json");
  });
}

CollectorServer::~CollectorServer() = default;

// Port 0 lets the system choose a free port, and the return value is the port in use, or -1 with
// `error` set.
int CollectorServer::Bind(std::string& error) {
  const int port = options_.port == 0 ? http_->bind_to_any_port(options_.host)
                   : http_->bind_to_port(options_.host, options_.port) ? options_.port
                                                                       : -1;
  if (port < 0)
    error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
            " (in use, or not an address of this machine)";
  return port;
}

// Blocks until the server is stopped, so Stop has to come from another thread.
void CollectorServer::Serve() {
  http_->listen_after_bind();
}

void CollectorServer::Stop() {
  http_->stop();
}

// Counts and answers every refusal but logs only the first, as nothing here clears
// b_refusalReported_.
void CollectorServer::Refuse(httplib::Response& response, int status, const std::string& why) {
  ++stats_.refused;
  response.status = status;
  response.set_content(ErrorJson(why), "application/json");
  std::lock_guard lock(reportMutex_);
  if (b_refusalReported_) return;
  b_refusalReported_ = true;
  log_("refused a batch (" + std::to_string(status) + ": " + why +
       "); later refusals are counted in /v1/stats");
}

// Logs once per outage: further failures stay quiet until a stored batch clears the flag in
// HandleEvents.
void CollectorServer::ReportStoreFailure(const std::string& error) {
  std::lock_guard lock(reportMutex_);
  if (b_storeFailing_) return;
  b_storeFailing_ = true;
  log_("error: " + error + "; batches are turned away until it works again");
}

void CollectorServer::HandleEvents(const httplib::Request& request, httplib::Response& response,
                                   const httplib::ContentReader& reader) {
  const auto began = std::chrono::steady_clock::now();
  response.set_header("Access-Control-Allow-Origin", options_.allowOrigin);
  response.set_header("Access-Control-Expose-Headers", "Retry-After");
  const std::string type = MediaType(request.get_header_value("Content-Type"));
  // An empty type passes, so a sender that gives no Content-Type is accepted.
  if (type != "application/x-ndjson" && type != "application/json" && type != "text/plain" &&
      !type.empty()) {
    Refuse(response, 415, "a batch is JSON lines (application/x-ndjson or text/plain)");
    return;
  }
  const std::string encoding = request.get_header_value("Content-Encoding");
  if (!encoding.empty() && encoding != "gzip" && encoding != "identity") {
    Refuse(response, 415, "a batch is sent plain or with gzip");
    return;
  }
  // The limit holds for what gzip unpacks to as well: the reader hands over unpacked bytes.
  // A batch somewhat too large is read to its end, so the sender gets the answer rather than a
  // connection cut short; a huge one is cut short.
  std::string body;
  size_t drained = 0;
  // A declared length over the drain limit is refused before any of the body is read. Without a
  // Content-Length the value is 0, and the count in the reader decides.
  bool tooLarge = request.get_header_value<uint64_t>("Content-Length") > kMaxDrainedBytes;
  const bool read = !tooLarge && reader([&](const char* data, size_t length) {
    // The chunk that would cross the limit is dropped whole. Testing tooLarge first keeps a later,
    // smaller chunk that would fit from being appended after the gap.
    if (tooLarge || body.size() + length > kMaxBodyBytes) {
      tooLarge = true;
      drained += length;
      // Returning false stops the reader, which then reports failure itself.
      return drained <= kMaxDrainedBytes;
    }
    body.append(data, length);
    return true;
  });
  // Checked before `read`, which is false too when an oversized batch was skipped or cut short;
  // the other order would answer 400 in place of 413.
  if (tooLarge) {
    Refuse(response, 413, "a batch is at most " + std::to_string(kMaxBodyBytes) + " bytes");
    // Part of the body may still be unread, and on a kept connection it would be taken for the
    // next request.
    response.set_header("Connection", "close");
    return;
  }
  if (!read) {
    Refuse(response, 400, "the batch could not be read whole (a broken gzip stream?)");
    response.set_header("Connection", "close");
    return;
  }
  // One clock reading serves the whole batch. A parse error refuses all of it, and nothing reaches
  // the queue.
  ParsedBatch batch = ParseBatch(body, NowMs());
  if (!batch.error.empty()) {
    Refuse(response, 400, batch.error);
    return;
  }
  IngestResult result = queue_.Submit(std::move(batch.events));
  switch (result.kind) {
    case IngestResult::kStored: {
      ++stats_.batches;
      stats_.stored += result.stored;
      stats_.duplicates += result.duplicates;
      {
        // Only a stored batch ends an outage, and the recovery line is logged only if a failure
        // was reported before it.
        std::lock_guard lock(reportMutex_);
        if (b_storeFailing_) log_("the store takes events again");
        b_storeFailing_ = false;
      }
      nlohmann::json acked = nlohmann::json::array();
      // Each range becomes a two-number array, so 1 to 5 and 9 alone are sent as [[1,5],[9,9]].
      for (const auto& [first, last] : result.acked) acked.push_back({first, last});
      response.set_content(
          nlohmann::json{
              {"stored", result.stored}, {"duplicates", result.duplicates}, {"acked", acked}}
              .dump(),
          "application/json");
      break;
    }
    // A busy queue is not a store failure: the outage flag stays as it is, and the sender is told
    // to wait 2 seconds, not 10.
    case IngestResult::kBusy:
      ++stats_.busy;
      response.status = 429;
      response.set_header("Retry-After", std::to_string(kBusyRetrySeconds));
      response.set_content(ErrorJson("the collector is busy; try again later"), "application/json");
      break;
    case IngestResult::kFailed:
      ++stats_.failed;
      ReportStoreFailure(result.error);
      response.status = 503;
      response.set_header("Retry-After", std::to_string(kStoreDownRetrySeconds));
      response.set_content(ErrorJson("the store cannot take events right now"), "application/json");
      break;
  }
  // Reached by stored, busy and failed batches alike; refused ones return earlier and are not
  // timed.
  stats_.AddTiming(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
}

}  // namespace collector
