/*
 * Links the page's fetch and sendBeacon calls to an OutboxSender, which picks what goes out and
 * takes in each answer. Committed, TakeDelivered and Answered all call Pump, which asks for one
 * batch and posts it; the script's reply comes back through an exported C function to the object
 * in `current`. Text passed up from JavaScript is allocated there and freed in C++.
 */
#include "platform/web/FetchDelivery.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/services/AnalyticsChoice.h"
#include "engine/services/AnalyticsIds.h"

namespace {

// Set by the constructor and cleared by the destructor. While it is null, an answer that comes
// late or a hiding page is ignored.
platform::web::FetchDelivery* current = nullptr;  // the page's one, for the script's answers

}  // namespace

// (JavaScript bodies: clang-format would split their `===`.)
// clang-format off
EM_JS(char*, scrapbook_page_parameter, (const char* name), {
  var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  var size = lengthBytesUTF8(value) + 1;
  var text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

// The answer comes back through scrapbook_collector_answered: status 0 when none came.
EM_JS(void, scrapbook_post_batch, (const char* url, const char* body), {
  var answered = function (status, retryAfter, text) {
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    _scrapbook_collector_answered(status, retryAfter, copy);
  };
  fetch(UTF8ToString(url), { method: "POST", body: UTF8ToString(body), keepalive: true,
                             headers: { "Content-Type": "text/plain" } })
    .then(function (response) {
      // parseInt gives NaN for a missing header or one that holds a date, and that goes on as -1;
      // "120" goes on as 120.
      var wait = parseInt(response.headers.get("Retry-After"), 10);
      // The status is handed on only once the body is read; if reading fails, the catch below
      // answers with status 0.
      return response.text().then(function (text) {
        answered(response.status, isNaN(wait) ? -1 : wait, text);
      });
    })
    .catch(function (error) { answered(0, -1, String(error)); });
});

EM_JS(void, scrapbook_listen_for_hiding, (), {
  var beacon = function () { _scrapbook_delivery_beacon(); };
  document.addEventListener("visibilitychange", function () {
    // The event also fires when the page is shown again, which must send nothing.
    if (document.visibilityState === "hidden") beacon();
  });
  window.addEventListener("pagehide", beacon);
});

EM_JS(int, scrapbook_send_beacon, (const char* url, const char* body), {
  var blob = new Blob([UTF8ToString(body)], { type: "text/plain" });
  return navigator.sendBeacon(UTF8ToString(url), blob) ? 1 : 0;
});
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE void scrapbook_collector_answered(int status, int retryAfter, char* body) {
  std::string text = body ? body : "";
  // The script made this copy with _malloc, so it is freed here even when no delivery is left to
  // hear it.
  std::free(body);
  if (current) current->Answered(status, retryAfter, std::move(text));
}

EMSCRIPTEN_KEEPALIVE void scrapbook_delivery_beacon() {
  if (current) current->SendBeacon();
}

}  // extern "C"

namespace platform::web {

namespace {

double NowSeconds() {
  return emscripten_get_now() / 1000;
}

// `present` tells a parameter with no text, as in a bare ?analytics, from one that is not there;
// both return an empty string.
std::string PageParameter(const char* name, bool& present) {
  char* value = scrapbook_page_parameter(name);
  present = value != nullptr;
  std::string text = value ? value : "";
  std::free(value);
  return text;
}

}  // namespace

// sender_ is built from collector_, so collector_ must stay declared first. Trailing slashes are
// cut because the path added later starts with its own.
FetchDelivery::FetchDelivery(std::string collector, const std::string& installId)
    : collector_(std::move(collector)),
      sender_(installId, collector_, static_cast<uint64_t>(emscripten_get_now() * 1000)) {
  while (!collector_.empty() && collector_.back() == '/') collector_.pop_back();
  current = this;
  scrapbook_listen_for_hiding();
}

FetchDelivery::~FetchDelivery() {
  // A newer delivery may have taken the place already; it must not be cleared by an older one.
  if (current == this) current = nullptr;
}

std::unique_ptr<FetchDelivery> FetchDelivery::Start(engine::SaveStore& store) {
  engine::AnalyticsChoice choice;
  bool named = false;
  std::string collector = PageParameter("collector", named);
  if (named) choice.collector = std::move(collector);
  choice.from = "the page's ?collector=";
  // Only presence counts for these two: ?analytics=0 sets `on` as well.
  PageParameter("no-analytics", choice.off);
  PageParameter("analytics", choice.on);
  std::string problem;
  const std::string url = engine::ApplyAnalyticsChoice(store, choice, problem);
  if (!problem.empty()) emscripten_log(EM_LOG_WARN, "scrapbook: analytics: %s", problem.c_str());
  if (url.empty()) return nullptr;
  auto delivery = std::make_unique<FetchDelivery>(url, engine::InstallId(store.prefs()));
  // The store gets a plain pointer while the caller gets the ownership, so the caller must keep
  // the delivery alive as long as the store may call it.
  store.SetDelivery(delivery.get());
  return delivery;
}

void FetchDelivery::Committed(std::span<const engine::OutboxEvent> events) {
  sender_.Add(events);
  Pump();
}

void FetchDelivery::TakeDelivered(std::vector<int64_t>& seqs) {
  Pump();  // each frame: a wait after a failure may be over
  sender_.TakeDelivered(seqs);
}

void FetchDelivery::Pump() {
  std::optional<engine::OutboxBatch> batch = sender_.NextBatch(NowSeconds(), kBatchBytes);
  // The temporary address and the batch need to live only for this call: the script copies both
  // into JavaScript strings before fetch starts.
  if (batch) scrapbook_post_batch((collector_ + "/v1/events").c_str(), batch->body.c_str());
  std::vector<std::string> lines;
  sender_.TakeMessages(lines);
  for (const std::string& line : lines)
    emscripten_log(EM_LOG_WARN, "scrapbook: analytics: %s", line.c_str());
}

void FetchDelivery::Answered(int status, int retryAfterSeconds, std::string body) {
  engine::CollectorAnswer answer;
  answer.status = status;
  answer.retryAfterSeconds = retryAfterSeconds;
  // With status 0 the text is the script's error, not something the collector said.
  if (status == 0) {
    answer.failure = std::move(body);
  } else {
    answer.body = std::move(body);
  }
  sender_.Answered(answer, NowSeconds());
  // Asks for the next batch at once instead of waiting for the next frame.
  Pump();
}

void FetchDelivery::SendBeacon() {
  if (std::optional<engine::OutboxBatch> batch = sender_.Beacon())
    scrapbook_send_beacon((collector_ + "/v1/events").c_str(), batch->body.c_str());
}

}  // namespace platform::web
