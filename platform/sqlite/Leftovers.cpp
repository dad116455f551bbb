/*
 * Ties temporary names to the process that made them, so that a later run can tell abandoned ones
 * from those in use. MakeTempFolder first sweeps the temp folder, then makes its own. Removal is
 * best effort: an entry that cannot be deleted is passed over.
 */
#include "platform/sqlite/Leftovers.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsGone(pid_t pid) {
  // Signal 0 sends nothing and only asks whether the process exists. EPERM means it does, under
  // another user, so only ESRCH counts as gone.
  return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

// The process id in `name` after `prefix`, or 0 when the name is not one of ours.
pid_t ProcessOf(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  name.remove_prefix(prefix.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  // With the prefix "scrapbook-read-", "scrapbook-read-123-abCdEf" gives 123, while
  // "scrapbook-read-12x" gives 0 and is kept.
  if (error != std::errc() || (end != name.data() + name.size() && *end != '-')) return 0;
  return pid;
}

}  // namespace

void RemoveLeftovers(const fs::path& folder, std::string_view prefix) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    struct stat status {};
    if (lstat(entry.c_str(), &status) != 0 || status.st_uid != geteuid()) continue;
    if (!IsGone(ProcessOf(entry.filename().string(), prefix))) continue;
    std::error_code ignored;
    fs::remove_all(entry, ignored);
  }
}

fs::path MakeTempFolder(std::string_view name, std::string& error) {
  const char* variable = std::getenv("TMPDIR");
  std::error_code ec;
  const fs::path temp =
      variable && *variable && fs::is_directory(variable, ec) ? fs::path(variable) : "/tmp";
  RemoveLeftovers(temp, std::string(name) + "-");
  std::string pattern =
      (temp / (std::string(name) + "-" + std::to_string(getpid()) + "-XXXXXX")).string();
  // mkdtemp writes the chosen letters over the X's, so `pattern` then holds the real name.
  if (mkdtemp(pattern.data())) return pattern;
  error = "cannot make a folder in " + temp.string() + " (" + std::strerror(errno) + ")";
  return {};
}

}  // namespace engine
