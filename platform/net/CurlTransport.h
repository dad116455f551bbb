// Posts one batch of the outbox to the collector with libcurl: gzipped JSON lines to
// <collector>/v1/events, on a connection kept between batches. It blocks its caller (the
// uploader's thread) until the answer comes, the timeout passes, or Cancel is called from
// any thread, which ends it at once.
#pragma once

#include <atomic>
#include <string>

#include "engine/services/OutboxSender.h"

namespace platform::net {

class CurlTransport {
 public:
  static constexpr long kConnectSeconds = 5;
  static constexpr long kAnswerSeconds = 30;  // a collector that hangs is given up on then

  // `collector` is the collector's address (http://HOST:PORT, maybe with a path).
  explicit CurlTransport(const std::string& collector);
  ~CurlTransport();
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  engine::CollectorAnswer Post(const std::string& body);
  // Ends a Post in progress, and every later one, with no answer.
  void Cancel();

 private:
  std::string url_;
  void* easy_ = nullptr;   // CURL*
  void* multi_ = nullptr;  // CURLM*, so a Post can be woken and cancelled
  std::atomic<bool> b_cancelled_{false};
};

// The text of `body` gzipped, as the collector reads a Content-Encoding: gzip body.
std::string Gzip(const std::string& body);

}  // namespace platform::net
