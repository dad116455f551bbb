#include "platform/net/Uploader.h"

#include <chrono>
#include <random>

namespace platform::net {

Uploader::Uploader(const std::string& collector, const std::string& installId, Say say)
    : transport_(collector),
      sender_(installId, collector, std::random_device()()),
      say_(std::move(say)),
      thread_([this] { Run(); }) {}

Uploader::~Uploader() {
  Finish();
}

double Uploader::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Uploader::Committed(std::span<const engine::OutboxEvent> events) {
  if (events.empty()) return;
  {
    std::lock_guard lock(mutex_);
    arrived_.insert(arrived_.end(), events.begin(), events.end());
    unsent_ += events.size();
  }
  wake_.notify_all();
}

void Uploader::TakeDelivered(std::vector<int64_t>& seqs) {
  std::lock_guard lock(mutex_);
  seqs.insert(seqs.end(), delivered_.begin(), delivered_.end());
  delivered_.clear();
}

void Uploader::Finish() {
  {
    // A post in flight has a moment to be answered: cut short, it is sent again next launch.
    std::unique_lock lock(mutex_);
    b_finishing_ = true;
    wake_.notify_all();
    wake_.wait_for(lock, kFinishGrace, [this] { return !b_posting_; });
  }
  transport_.Cancel();
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

size_t Uploader::unsent() {
  std::lock_guard lock(mutex_);
  return unsent_;
}

uint64_t Uploader::answered() {
  std::lock_guard lock(mutex_);
  return answered_;
}

void Uploader::Run() {
  std::vector<engine::OutboxEvent> arrived;
  std::vector<int64_t> delivered;
  std::vector<std::string> messages;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // Sleeps until there is something to send and any wait after a failure is over.
      auto ready = [&] { return b_finishing_ || !arrived_.empty(); };
      if (sender_.unsent() == 0 || sender_.readyAt() > Now()) {
        if (sender_.unsent() == 0) {
          wake_.wait(lock, ready);
        } else {
          const auto wait = std::chrono::duration<double>(sender_.readyAt() - Now());
          wake_.wait_for(lock, wait, ready);
        }
      }
      if (b_finishing_) return;
      arrived.swap(arrived_);
    }
    sender_.Add(arrived);  // its lines are made here, off the frame loop's thread
    arrived.clear();
    if (std::optional<engine::OutboxBatch> batch = sender_.NextBatch(Now())) {
      {
        std::lock_guard lock(mutex_);
        if (b_finishing_) return;
        b_posting_ = true;
      }
      const engine::CollectorAnswer answer = transport_.Post(batch->body);
      {
        std::lock_guard lock(mutex_);
        b_posting_ = false;
        wake_.notify_all();
        // Cut short by the game's end: not a failure of the collector's, nothing to say.
        if (answer.status == 0 && b_finishing_) return;
        if (answer.status != 0) ++answered_;
      }
      sender_.Answered(answer, Now());
    }
    sender_.TakeDelivered(delivered);
    sender_.TakeMessages(messages);
    {
      std::lock_guard lock(mutex_);
      delivered_.insert(delivered_.end(), delivered.begin(), delivered.end());
      unsent_ = sender_.unsent() + arrived_.size();
    }
    delivered.clear();
    for (const std::string& message : messages) say_(message);
    messages.clear();
  }
}

}  // namespace platform::net
