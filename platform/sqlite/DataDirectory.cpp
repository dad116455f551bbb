/*
 * Picks the folder of the saves from the option, then the environment, then the user database; it
 * only builds the path and neither checks nor makes the folder.
 */
#include "platform/sqlite/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace fs = std::filesystem;

fs::path ResolveDataDirectory(std::string_view dataDirOption, const char* xdgDataHome,
                              const char* home) {
  if (!dataDirOption.empty()) return fs::path(dataDirOption);
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
    return fs::path(xdgDataHome) / "scrapbook";
  // With no usable home the path is relative to the working folder: ./.local/share/scrapbook.
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "scrapbook";
}

fs::path DataDirectory(std::string_view dataDirOption) {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  return ResolveDataDirectory(dataDirOption, std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace engine
