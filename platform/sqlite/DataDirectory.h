// Where the native store lives: the --data-dir folder when one is given, else
// $XDG_DATA_HOME/scrapbook, else ~/.local/share/scrapbook. Used by the app's options and the
// `scrapbook events` command; the folder itself is made on first use by the store.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// `xdgDataHome` and `home` are the environment's values (null when unset); a relative
// XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
std::filesystem::path ResolveDataDirectory(std::string_view dataDirOption, const char* xdgDataHome,
                                           const char* home);
// The same, with this process's environment.
std::filesystem::path DataDirectory(std::string_view dataDirOption);

}  // namespace engine
