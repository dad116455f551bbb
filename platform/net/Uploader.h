// The desktop's delivery of the outbox (window and headless alike): a thread of its own posts
// the committed events to the collector through libcurl, as an OutboxSender decides, and hands
// back what was delivered for the store to delete. The frame loop's calls only move events in
// and seqs out under a lock held for that, never across a network call, so no frame waits on
// the network, whatever the collector does. Finish stops it within about a second: a post in
// flight has half a second to be answered, then it is cut short and its events stay unsent.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/OutboxDelivery.h"
#include "engine/services/OutboxSender.h"
#include "platform/net/CurlTransport.h"

namespace platform::net {

class Uploader : public engine::OutboxDelivery {
 public:
  static constexpr std::chrono::milliseconds kFinishGrace{500};

  // Lines for the player (a collector that cannot be reached, a batch refused), said from the
  // uploader's thread.
  using Say = std::function<void(const std::string&)>;

  Uploader(const std::string& collector, const std::string& installId, Say say);
  ~Uploader() override;

  void Committed(std::span<const engine::OutboxEvent> events) override;
  void TakeDelivered(std::vector<int64_t>& seqs) override;
  void Finish() override;

  // For tests and the crowd: events not yet delivered, and batches the collector answered.
  size_t unsent();
  uint64_t answered();

 private:
  void Run();
  double Now() const;

  CurlTransport transport_;
  engine::OutboxSender sender_;  // the thread's alone
  Say say_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<engine::OutboxEvent> arrived_;
  std::vector<int64_t> delivered_;
  size_t unsent_ = 0;
  uint64_t answered_ = 0;
  bool b_finishing_ = false;
  bool b_posting_ = false;
  std::thread thread_;  // last: started once everything it uses is
};

}  // namespace platform::net
