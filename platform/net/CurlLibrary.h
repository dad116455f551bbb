// libcurl, loaded the first time the game posts to a collector rather than linked: a game
// that sends nothing (no collector set) never maps it, nor the TLS and Kerberos libraries it
// brings, which would cost every launch a few milliseconds before main and about 5 MB of
// memory. Loaded and set up once, from whichever thread asks first; its entry points are
// looked up by name. CurlTransport is its one user.
#pragma once

#include <curl/curl.h>

#include <string>

namespace platform::net {

struct CurlLibrary {
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_reset) easy_reset = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;

  // The library, loaded and globally initialised on the first call; null when it cannot be,
  // with the reason in `problem` (the same on every call).
  static const CurlLibrary* Get(std::string& problem);
};

}  // namespace platform::net
