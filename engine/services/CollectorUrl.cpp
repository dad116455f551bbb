/*
 * Runs an address through a series of tests and returns the complaint of the first that fails.
 */
#include "engine/services/CollectorUrl.h"

namespace engine {

std::string CollectorUrlProblem(const std::string& url) {
  constexpr size_t kLongest = 2000;
  const size_t scheme = url.find("://");
  const std::string name = scheme == std::string::npos ? "" : url.substr(0, scheme);
  if (name != "http" && name != "https") return "it is not an http:// or https:// address";
  if (url.size() > kLongest) return "it is longer than 2000 characters";
  for (unsigned char c : url)
    if (c <= ' ' || c >= 0x7F) return "it holds a space, a control or a non-ASCII character";
  const std::string rest = url.substr(scheme + 3);
  const std::string authority = rest.substr(0, rest.find('/'));
  if (authority.find('@') != std::string::npos)
    return "it carries a user or password, which would be written in the saves and the log";
  if (url.find_first_of("?#") != std::string::npos) return "it has a query or a fragment";
  if (authority.empty() || authority[0] == ':') return "it names no host";
  return {};
}

}  // namespace engine
