/*
 * Opens libcurl while the program runs and fills a table of its functions, which callers share
 * through CurlLibrary::Get. Get runs Load once; Load opens the library, has Find look up the entry
 * points by name, then sets libcurl up. The outcome, good or bad, is kept for the life of the
 * process, so a failed load is not tried again.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace platform::net {

namespace {

// libcurl's interface has kept its number since 2006; Debian names its GnuTLS build apart.
constexpr const char* kNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

// F is deduced from the field to be filled, so the pointer gets the type the curl header declares.
template <class F>
bool Find(void* library, const char* name, F& out, std::string& problem) {
  out = reinterpret_cast<F>(dlsym(library, name));
  if (!out) problem = std::string("libcurl lacks ") + name;
  return out != nullptr;
}

bool Load(CurlLibrary& curl, std::string& problem) {
  void* library = nullptr;
  // The first name that opens wins. RTLD_LOCAL keeps libcurl's symbols from resolving those of
  // libraries loaded later.
  for (const char* name : kNames)
    if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
  if (!library) {
    // dlerror describes the latest failure, so the message speaks of the last name tried.
    const char* why = dlerror();
    problem = std::string("libcurl cannot be loaded (") + (why ? why : kNames[0]) + ")";
    return false;
  }
  // Local because it is needed once. decltype does not evaluate its operand, so naming the
  // function creates no link dependency.
  decltype(&curl_global_init) globalInit = nullptr;
  // && stops at the first missing function, so `problem` names that one.
  const bool found = Find(library, "curl_global_init", globalInit, problem) &&
                     Find(library, "curl_easy_init", curl.easy_init, problem) &&
                     Find(library, "curl_easy_cleanup", curl.easy_cleanup, problem) &&
                     Find(library, "curl_easy_reset", curl.easy_reset, problem) &&
                     Find(library, "curl_easy_setopt", curl.easy_setopt, problem) &&
                     Find(library, "curl_easy_getinfo", curl.easy_getinfo, problem) &&
                     Find(library, "curl_easy_strerror", curl.easy_strerror, problem) &&
                     Find(library, "curl_slist_append", curl.slist_append, problem) &&
                     Find(library, "curl_slist_free_all", curl.slist_free_all, problem) &&
                     Find(library, "curl_multi_init", curl.multi_init, problem) &&
                     Find(library, "curl_multi_cleanup", curl.multi_cleanup, problem) &&
                     Find(library, "curl_multi_add_handle", curl.multi_add_handle, problem) &&
                     Find(library, "curl_multi_remove_handle", curl.multi_remove_handle, problem) &&
                     Find(library, "curl_multi_perform", curl.multi_perform, problem) &&
                     Find(library, "curl_multi_poll", curl.multi_poll, problem) &&
                     Find(library, "curl_multi_wakeup", curl.multi_wakeup, problem) &&
                     Find(library, "curl_multi_info_read", curl.multi_info_read, problem);
  if (!found) return false;
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    problem = "libcurl cannot be set up";
    return false;
  }
  // Kept loaded for the rest of the program: its handles and threads may outlive any user.
  return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& problem) {
  static CurlLibrary curl;
  static std::string failed;
  static bool loaded = false;
  static std::once_flag once;
  // Threads that arrive during the load wait here. Afterwards the statics are only read, so they
  // need no lock.
  std::call_once(once, [] { loaded = Load(curl, failed); });
  problem = failed;
  return loaded ? &curl : nullptr;
}

}  // namespace platform::net
