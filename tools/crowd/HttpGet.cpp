/*
 * Both calls set up the calling thread's own curl handle, run it to the end and gather the answer
 * through the write callback. The handle arrives with the options of the call before cleared, so
 * each call sets all it needs. No handle is shared between threads, which lets many clients post
 * at once.
 */
#include "tools/crowd/HttpGet.h"

#include <curl/curl.h>

#include <chrono>

namespace crowd {

namespace {

// Appends, so text already in the caller's string stays. Returning fewer bytes than were given
// would make curl abort the transfer.
size_t Keep(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// One handle per thread, kept: its connection is reused call after call.
CURL* Handle() {
  thread_local struct Owned {
    CURL* curl = curl_easy_init();
    ~Owned() { curl_easy_cleanup(curl); }
  } owned;
  // The reset drops the options but keeps live connections.
  curl_easy_reset(owned.curl);
  // Keeps curl from using signals for its timeouts, which a program with many threads must avoid.
  curl_easy_setopt(owned.curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(owned.curl, CURLOPT_CONNECTTIMEOUT, 5L);
  curl_easy_setopt(owned.curl, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(owned.curl, CURLOPT_WRITEFUNCTION, Keep);
  return owned.curl;
}

}  // namespace

bool HttpGet(const std::string& url, std::string& body) {
  CURL* curl = Handle();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  long status = 0;
  if (curl_easy_perform(curl) != CURLE_OK) return false;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return status == 200;
}

int HttpPost(const std::string& url, const std::string& body, const char* const* headers,
             std::string& answer, double& seconds) {
  CURL* curl = Handle();
  curl_slist* list = nullptr;
  for (const char* const* header = headers; header && *header; ++header)
    list = curl_slist_append(list, *header);
  // An empty Expect header stops curl from waiting for a 100 Continue before it sends a large
  // body.
  list = curl_slist_append(list, "Expect:");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // curl does not copy the body, so it must live until the transfer ends, as must the header list.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  const auto began = std::chrono::steady_clock::now();
  const CURLcode result = curl_easy_perform(curl);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  curl_slist_free_all(list);
  long status = 0;
  if (result == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return static_cast<int>(status);
}

}  // namespace crowd
