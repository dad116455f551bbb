// The browser's delivery of the outbox: while the page plays, each batch goes to the collector
// with fetch (keepalive, so a batch in flight outlives a closing tab); when the page is hidden
// or left, what is unsent goes at once with navigator.sendBeacon, whose answer no one hears,
// so those events stay in the outbox until a later fetch's answer covers them (the collector
// drops the copies). Batches are posted as text/plain, which a page may send to another origin
// without asking first. It runs on the page's one thread: SaveStore's calls at the end of each
// frame move it on, and the answers come back between frames.
// The collector's address comes from the page's address (?collector=URL) or the saves.
#pragma once

#include <memory>
#include <string>

#include "engine/prefs/OutboxDelivery.h"
#include "engine/prefs/SaveStore.h"
#include "engine/services/OutboxSender.h"

namespace platform::web {

class FetchDelivery : public engine::OutboxDelivery {
 public:
  // A keepalive request may carry 64 KiB in all; a batch stays below.
  static constexpr size_t kBatchBytes = 60000;

  FetchDelivery(std::string collector, const std::string& installId);
  ~FetchDelivery() override;

  // Applies the page's ?collector=URL and ?no-analytics (or ?analytics) to the saves, and
  // starts the delivery they ask for, if any (see engine/services/AnalyticsChoice.h).
  static std::unique_ptr<FetchDelivery> Start(engine::SaveStore& store);

  void Committed(std::span<const engine::OutboxEvent> events) override;
  void TakeDelivered(std::vector<int64_t>& seqs) override;
  void Finish() override {}

  // [From the page's script] The answer to the fetch in flight; a beacon of what is unsent.
  void Answered(int status, int retryAfterSeconds, std::string body);
  void SendBeacon();

 private:
  void Pump();

  std::string collector_;
  engine::OutboxSender sender_;
};

}  // namespace platform::web
