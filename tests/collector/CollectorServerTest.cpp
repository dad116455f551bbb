// The collector as a game and a browser meet it: a real HTTP server on a free port of
// 127.0.0.1, posted to with a real HTTP client.
#include "collector/CollectorServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <condition_variable>
#include <nlohmann/json.hpp>
#include <thread>

#include "collector/EventBatch.h"
#include "collector/SqliteEventStore.h"
#include "tests/collector/CollectorEvents.h"
#include "tests/engine/prefs/TempDir.h"

namespace collector {
namespace {

using engine::test::TempDir;
using test::Event;
using test::Line;

std::string Gzip(const std::string& text) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string Batch(int install, int64_t first, int64_t last) {
  std::string body;
  for (int64_t seq = first; seq <= last; ++seq) body += Line(Event(install, seq));
  return body;
}

// A collector serving `store` on a free port, stopped at the end of the test.
class RunningCollector {
 public:
  explicit RunningCollector(EventStore& store, CollectorOptions options = {}) {
    options.port = 0;
    server_ = std::make_unique<CollectorServer>(store, options, [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      log_.push_back(line);
    });
    std::string error;
    port_ = server_->Bind(error);
    EXPECT_GT(port_, 0) << error;
    serving_ = std::thread([this] { server_->Serve(); });
  }
  ~RunningCollector() {
    server_->Stop();
    serving_.join();
  }

  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(20);
    return client;
  }
  httplib::Result Post(const std::string& body, httplib::Headers headers = {},
                       const char* type = "application/x-ndjson") const {
    return Client().Post("/v1/events", headers, body, type);
  }
  std::vector<std::string> log() {
    std::lock_guard lock(mutex_);
    return log_;
  }

 private:
  std::unique_ptr<CollectorServer> server_;
  int port_ = -1;
  std::thread serving_;
  std::mutex mutex_;
  std::vector<std::string> log_;
};

class CollectorServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    store_ = SqliteEventStore::Open(dir_.path() / "events.sqlite", error);
    ASSERT_TRUE(store_) << error;
  }
  int64_t StoredEvents() {
    StoreTotals totals;
    std::string error;
    EXPECT_TRUE(store_->Totals(totals, error)) << error;
    return totals.events;
  }

  TempDir dir_;
  std::unique_ptr<SqliteEventStore> store_;
};

TEST_F(CollectorServerTest, AcknowledgesWhatItStoredAndDropsWhatItHasAlready) {
  RunningCollector collector(*store_);
  httplib::Result first = collector.Post(Batch(1, 1, 3));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(nlohmann::json::parse(first->body),
            nlohmann::json::parse(R"({"stored":3,"duplicates":0,"acked":[[1,3]]})"));
  // A beacon's copy and new events together, gzipped; a gap in what was sent is kept as a gap.
  httplib::Result again =
      collector.Post(Gzip(Batch(1, 2, 5) + Line(Event(1, 9))), {{"Content-Encoding", "gzip"}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200);
  EXPECT_EQ(nlohmann::json::parse(again->body),
            nlohmann::json::parse(R"({"stored":3,"duplicates":2,"acked":[[2,5],[9,9]]})"));
  // Beacons come as text/plain, which a browser may send anywhere without asking first.
  httplib::Result beacon = collector.Post(Batch(2, 1, 1), {}, "text/plain;charset=UTF-8");
  ASSERT_TRUE(beacon);
  EXPECT_EQ(beacon->status, 200);
  EXPECT_EQ(beacon->get_header_value("Access-Control-Allow-Origin"), "*");
  EXPECT_EQ(StoredEvents(), 7);
}

TEST_F(CollectorServerTest, RefusesABadBatchWithAClearStatusAndStoresNothingOfIt) {
  RunningCollector collector(*store_);
  const std::string good = Batch(1, 1, 2);
  std::string bomb(kMaxBodyBytes + 1, '\n');
  const struct {
    std::string body;
    httplib::Headers headers;
    const char* type;
    int status;
    std::string error;
  } cases[] = {
      {good + "{\"install\":1}\n", {}, "application/x-ndjson", 400, "line 3: "},
      {good, {}, "image/png", 415, "a batch is JSON lines"},
      {good, {{"Content-Encoding", "br"}}, "application/x-ndjson", 415, "plain or with gzip"},
      {bomb, {}, "text/plain", 413, "a batch is at most 1048576 bytes"},
      // Small on the wire, too large once unpacked.
      {Gzip(bomb), {{"Content-Encoding", "gzip"}}, "text/plain", 413, "at most 1048576 bytes"},
      {good.substr(0, 40), {{"Content-Encoding", "gzip"}}, "text/plain", 400, "could not be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    httplib::Result result = collector.Post(c.body, c.headers, c.type);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    EXPECT_NE(nlohmann::json::parse(result->body)["error"].get<std::string>().find(c.error),
              std::string::npos)
        << result->body;
  }
  EXPECT_EQ(StoredEvents(), 0);
  EXPECT_EQ(collector.log().size(), 1u) << "a refusal is said once, then counted";
  httplib::Result stats = collector.Client().Get("/v1/stats");
  ASSERT_TRUE(stats);
  EXPECT_EQ(nlohmann::json::parse(stats->body)["refused"], 6);
}

TEST_F(CollectorServerTest, AnswersABrowsersPreflightForItsPages) {
  CollectorOptions options;
  options.allowOrigin = "https://play.example";
  RunningCollector collector(*store_, options);
  httplib::Result preflight = collector.Client().Options("/v1/events");
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Methods"), "POST");
}

// A store that holds its writer until it is let go, or fails every write.
class HeldStore : public EventStore {
 public:
  bool Store(std::span<const CollectedEvent> events, std::vector<bool>& isNew,
             std::string& error) override {
    std::unique_lock lock(mutex_);
    b_writing_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return b_released_; });
    isNew.assign(events.size(), true);
    if (b_failing_) error = "the disk is on fire";
    return !b_failing_;
  }
  bool Figures(DashboardFigures&, std::string&) override { return true; }
  bool Totals(StoreTotals&, std::string&) override { return true; }
  std::string Describe() const override { return "held"; }

  void WaitUntilWriting() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return b_writing_; });
  }
  void Release(bool failing) {
    std::lock_guard lock(mutex_);
    b_released_ = true;
    b_failing_ = failing;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool b_writing_ = false, b_released_ = false, b_failing_ = false;
};

TEST(CollectorServerLoadTest, TurnsBatchesAwayWhileTheQueueIsFullAndSaysWhenTheStoreFails) {
  HeldStore store;
  CollectorOptions options;
  options.maxWaitingEvents = 2;
  RunningCollector collector(store, options);
  // Status and Retry-After of each answer.
  using Answer = std::pair<int, std::string>;
  auto post = [&collector](int install) {
    httplib::Result result = collector.Post(Batch(install, 1, 2));
    return result ? Answer{result->status, result->get_header_value("Retry-After")}
                  : Answer{-1, ""};
  };
  Answer first;
  std::thread one([&] { first = post(1); });
  store.WaitUntilWriting();
  // The queue has room for one of these two: the other is turned away at once.
  std::mutex mutex;
  std::condition_variable answered;
  std::vector<Answer> answers;
  auto postAndTell = [&](int install) {
    Answer answer = post(install);
    std::lock_guard lock(mutex);
    answers.push_back(answer);
    answered.notify_all();
  };
  std::thread two(postAndTell, 2), three(postAndTell, 3);
  {
    std::unique_lock lock(mutex);
    answered.wait(lock, [&] { return !answers.empty(); });
    EXPECT_EQ(answers[0], Answer(429, "2"));
  }
  store.Release(/*failing=*/true);
  one.join();
  two.join();
  three.join();
  EXPECT_EQ(first, Answer(503, "10"));
  EXPECT_EQ(answers.at(1), Answer(503, "10"));
  std::vector<std::string> log = collector.log();
  ASSERT_EQ(log.size(), 1u) << "a failing store is one line";
  EXPECT_EQ(log[0], "error: the disk is on fire; batches are turned away until it works again");
}

TEST_F(CollectorServerTest, ServesTheDashboardAndItsFiguresFromItsOwnFiles) {
  RunningCollector collector(*store_);
  // The small crowd is three installs; a batch holds one.
  for (int install = 1; install <= 3; ++install) {
    std::string lines;
    for (const CollectedEvent& event : test::SmallCrowd())
      if (event.install == test::InstallId(install)) lines += Line(event);
    ASSERT_EQ(collector.Post(lines)->status, 200);
  }
  httplib::Client client = collector.Client();
  httplib::Result page = client.Get("/dashboard");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("/dashboard/uPlot.iife.min.js"), std::string::npos);
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'self'"),
            std::string::npos);
  for (const char* file :
       {"/dashboard/dashboard.js", "/dashboard/uPlot.iife.min.js", "/dashboard/uPlot.min.css"}) {
    httplib::Result served = client.Get(file);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200) << file;
    EXPECT_GT(served->body.size(), 1000u) << file;
  }
  httplib::Result figures = client.Get("/dashboard/figures.json");
  ASSERT_TRUE(figures);
  nlohmann::json read = nlohmann::json::parse(figures->body);
  EXPECT_EQ(read["installs"], 3);
  EXPECT_EQ(read["events"], 18);
  EXPECT_EQ(read["levels"][0]["started"], 3);
}

}  // namespace
}  // namespace collector
