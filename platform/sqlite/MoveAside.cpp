/*
 * Finds a free name for a store file, then renames its journals and the file itself to match. The
 * name is free only if none of the companion names built on it is taken either, so no rename lands
 * on an older kept file.
 */
#include "platform/sqlite/MoveAside.h"

#include <ctime>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code ec;
  // Looks at a link itself, so a dangling one still counts as there.
  return fs::exists(fs::symlink_status(path, ec));
}

bool AnyTaken(const fs::path& target) {
  if (Exists(target)) return true;
  for (const char* suffix : kSqliteCompanions)
    if (Exists(target.string() + suffix)) return true;
  return false;
}

fs::path FreeName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = file.string() + ".bad-" + stamp;
  fs::path target = base;
  // A second file moved within the same second gets "-2", the next "-3".
  for (int n = 2; AnyTaken(target); ++n) target = base + "-" + std::to_string(n);
  return target;
}

}  // namespace

fs::path MoveAside(const fs::path& file, std::string& error) {
  fs::path target = FreeName(file);
  std::error_code ec;
  for (const char* suffix : kSqliteCompanions) {
    fs::path companion = file.string() + suffix;
    if (!Exists(companion)) continue;
    fs::rename(companion, target.string() + suffix, ec);
    if (ec) {
      error = "could not rename " + companion.string() + ": " + ec.message();
      return {};
    }
  }
  // The store may be missing with only its journal left; the target name is still returned then.
  if (Exists(file)) {
    fs::rename(file, target, ec);
    if (ec) {
      error = "could not rename it: " + ec.message();
      return {};
    }
  }
  return target;
}

}  // namespace engine
