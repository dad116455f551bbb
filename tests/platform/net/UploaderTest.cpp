// The desktop's uploader against a real collector on a free port of 127.0.0.1, and against one
// that takes the connection and never answers.
#include "platform/net/Uploader.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <thread>

#include "tests/platform/net/RealCollector.h"

namespace platform::net {
namespace {

using test::RealCollector;

// An install id of 32 hex digits, the shape the events' session has too; the tests share one,
// since each has a collector of its own.
const std::string kInstall = "0123456789abcdef0123456789abcdef";

// Makes one event for each sequence number from `first` to `last`, both included: Events(1, 600)
// gives 600, Events(11, 11) gives one. Wall times rise with the numbers, so order by time and by
// number agree.
std::vector<engine::OutboxEvent> Events(int64_t first, int64_t last) {
  std::vector<engine::OutboxEvent> events;
  for (int64_t seq = first; seq <= last; ++seq) {
    engine::OutboxEvent& event = events.emplace_back();
    event.sequence = seq;
    event.wallTimeMs = 1700000000000 + seq;
    event.service = "analytics";
    event.name = "design";
    event.fields = "{\"id\":\"Stick\"}";
    event.session = "fedcba9876543210fedcba9876543210";
  }
  return events;
}

// What a test's Say heard, and a way to wait for it.
class Heard {
 public:
  // The callable keeps `this`, so a Heard has to outlive the uploader it is given to; the tests
  // declare it first for that. The lock lets a line arrive on another thread while the test polls
  // lines().
  Uploader::Say Say() {
    return [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
      changed_.notify_all();
    };
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
};

// Takes what the uploader delivers until `count` seqs came or 30 s passed.
std::vector<int64_t> DeliveredUntil(Uploader& uploader, size_t count) {
  std::vector<int64_t> seqs;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Counts on TakeDelivered adding to `seqs`. The result can be short when the time runs out, so
  // callers check its size.
  while (seqs.size() < count && std::chrono::steady_clock::now() < until) {
    uploader.TakeDelivered(seqs);
    std::this_thread::yield();
  }
  return seqs;
}

TEST(UploaderTest, DeliversEveryCommittedEventOnceTheCollectorHasIt) {
  RealCollector collector;
  Heard heard;
  Uploader uploader(collector.url(), kInstall, heard.Say());
  uploader.Committed(Events(1, 600));
  uploader.Committed(Events(601, 610));
  std::vector<int64_t> delivered = DeliveredUntil(uploader, 610);
  ASSERT_EQ(delivered.size(), 610u);
  for (size_t i = 0; i < delivered.size(); ++i)
    EXPECT_EQ(delivered[i], static_cast<int64_t>(i + 1));
  EXPECT_EQ(collector.stored(), 610);
  // 610 events need at least three answers, as 250 + 250 + 110; smaller batches would only raise
  // the count.
  EXPECT_GE(uploader.answered(), 3u) << "at most 250 events a batch";
  uploader.Finish();
  EXPECT_TRUE(heard.lines().empty());
}

// Takes the connection, reads the request, and never answers.
class HangingCollector {
 public:
  HangingCollector() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back. Listening before
    // the thread starts means a client can connect as soon as the constructor returns, even ahead
    // of accept.
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(fd_, 16), 0);
    socklen_t size = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    taker_ = std::thread([this] {
      const int connection = accept(fd_, nullptr, nullptr);
      char buffer[4096];
      // The first bytes read count as a request. The loop then holds the connection open until the
      // peer closes it or the read fails.
      while (connection >= 0 && read(connection, buffer, sizeof buffer) > 0) {
        std::lock_guard lock(mutex_);
        b_requested_ = true;
        changed_.notify_all();
      }
      if (connection >= 0) close(connection);
    });
  }
  ~HangingCollector() {
    // The shutdown wakes an accept that is still waiting, so the join can end. Once a connection
    // was taken, the join lasts until the uploader closes its end, so the uploader has to go
    // first.
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    taker_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void WaitForARequest() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return b_requested_; });
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread taker_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool b_requested_ = false;
};

TEST(UploaderTest, ACollectorThatHangsHoldsUpNothingAndTheEndComesAtOnce) {
  HangingCollector collector;
  Heard heard;
  auto uploader = std::make_unique<Uploader>(collector.url(), kInstall, heard.Say());
  uploader->Committed(Events(1, 10));
  // Without this wait Finish could be timed before any post was in flight, and there would be
  // nothing to cut short.
  collector.WaitForARequest();
  // Whatever the post in flight does, the frame loop's calls go on.
  std::vector<int64_t> delivered;
  // Adds sequences 11 to 1010, so with the first ten 1010 events are unsent.
  for (int frame = 0; frame < 1000; ++frame) {
    uploader->Committed(Events(11 + frame, 11 + frame));
    uploader->TakeDelivered(delivered);
  }
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(uploader->unsent(), 1010u);
  const auto began = std::chrono::steady_clock::now();
  uploader->Finish();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  EXPECT_LT(seconds, 2.0) << "the post in flight is cut short";
  uploader.reset();
  EXPECT_TRUE(heard.lines().empty()) << "ending the game is not the collector's failure";
}

TEST(UploaderTest, SaysOnceThatTheCollectorCannotBeReachedAndKeepsTheEvents) {
  Heard heard;
  Uploader uploader("http://127.0.0.1:1", kInstall, heard.Say());  // nothing listens on port 1
  uploader.Committed(Events(1, 3));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (heard.lines().empty() && std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  uploader.Finish();
  std::vector<std::string> lines = heard.lines();
  ASSERT_EQ(lines.size(), 1u);
  // rfind from position 0 tests only the start of the line; the reason in the brackets is left
  // open.
  EXPECT_EQ(lines[0].rfind("cannot deliver events to the collector at http://127.0.0.1:1 (", 0), 0u)
      << lines[0];
  std::vector<int64_t> delivered;
  uploader.TakeDelivered(delivered);
  EXPECT_TRUE(delivered.empty());
}

}  // namespace
}  // namespace platform::net
