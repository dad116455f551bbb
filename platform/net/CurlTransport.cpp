/*
 * Posts a batch of events to the collector as a gzip body and returns its answer. The constructor
 * prepares the URL and two curl handles that later calls to Post use again; Post compresses the
 * body, runs the transfer in a loop and lets two callbacks fill in the CollectorAnswer. Cancel
 * ends that loop early by setting a flag the loop tests and waking its wait.
 */
#include "platform/net/CurlTransport.h"

#include <curl/curl.h>
#include <zlib.h>

#include <cstdlib>
#include <mutex>

namespace platform::net {

namespace {

// The answer may come in several pieces, hence append. Returning any other count would make
// libcurl abort the transfer.
size_t KeepBody(char* data, size_t size, size_t count, void* answer) {
  static_cast<engine::CollectorAnswer*>(answer)->body.append(data, size * count);
  return size * count;
}

// Gets one header line at a time, without a terminating NUL, so it is copied to a string before
// strtol reads it.
size_t ReadRetryAfter(char* data, size_t size, size_t count, void* answer) {
  const std::string line(data, size * count);
  constexpr const char kName[] = "retry-after:";
  if (line.size() > sizeof kName - 1) {
    std::string name = line.substr(0, sizeof kName - 1);
    // Header names ignore case, so "Retry-After:" must match as well.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == kName) {
      const char* value = line.c_str() + sizeof kName - 1;
      char* end = nullptr;
      const long seconds = std::strtol(value, &end, 10);
      // The header may also hold a date; strtol then reads no digits, `end` stays at `value` and
      // the line is ignored. A count of 100000 is stored as 86400.
      if (end != value && seconds >= 0) {
        static_cast<engine::CollectorAnswer*>(answer)->retryAfterSeconds =
            static_cast<int>(std::min(seconds, 86400L));
      }
    }
  }
  return size * count;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Returns an empty string on failure; this is distinct from success, as even an empty body gives a
// gzip header and trailer.
std::string Gzip(const std::string& body) {
  z_stream stream{};
  // Adding 16 to the window bits asks zlib for a gzip wrapper instead of its own format.
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    return {};
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete.
  std::string out(deflateBound(&stream, body.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int done = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return done == Z_STREAM_END ? out : std::string();
}

CurlTransport::CurlTransport(const std::string& collector) {
  InitCurlOnce();
  // Trailing slashes are cut so that the path added below does not begin with a double one.
  url_ = collector;
  while (!url_.empty() && url_.back() == '/') url_.pop_back();
  url_ += "/v1/events";
  easy_ = curl_easy_init();
  multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
  if (easy_) curl_easy_cleanup(easy_);
  if (multi_) curl_multi_cleanup(multi_);
}

// The flag is set before the wakeup, so the loop in Post finds it when its poll returns. Nothing
// here clears it: a later Post gives up before sending.
void CurlTransport::Cancel() {
  b_cancelled_ = true;
  if (multi_) curl_multi_wakeup(multi_);
}

engine::CollectorAnswer CurlTransport::Post(const std::string& body) {
  engine::CollectorAnswer answer;
  if (!easy_ || !multi_) {
    answer.failure = "libcurl could not be set up";
    return answer;
  }
  const std::string packed = Gzip(body);
  CURL* easy = easy_;
  // Drops the previous call's options, which pointed at its local variables, but keeps open
  // connections for reuse.
  curl_easy_reset(easy);
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  // libcurl does not copy this data, so `packed` must live until the transfer ends. The explicit
  // size is needed because gzip data may contain NUL bytes.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, packed.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(packed.size()));
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-ndjson");
  headers = curl_slist_append(headers, "Content-Encoding: gzip");
  headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, kAnswerSeconds);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadRetryAfter);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &answer);
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);

  CURLM* multi = multi_;
  curl_multi_add_handle(multi, easy);
  int running = 1;
  CURLcode result = CURLE_OK;
  while (running > 0 && !b_cancelled_) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    // Sleeps until there is network activity, Cancel wakes it or a second has passed.
    if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left))
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  // The handle leaves the transfer before the header list it refers to is freed.
  curl_multi_remove_handle(multi, easy);
  curl_slist_free_all(headers);

  // A cancel that comes after the transfer has finished keeps the real answer. Otherwise the
  // answer is reset, so a half-received body is not returned.
  if (b_cancelled_ && running > 0) {
    answer = {};
    answer.failure = "the game is ending";
  } else if (result != CURLE_OK) {
    answer = {};
    answer.failure = *error ? error : curl_easy_strerror(result);
  } else {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    answer.status = static_cast<int>(status);
  }
  return answer;
}

}  // namespace platform::net
