// Files and folders of the native side that a killed process would leave for ever: each name
// carries the id of the process that made it, and whoever makes the next one first removes
// those of processes that are gone. Used for the store's file while it is made
// (prefs.sqlite.new-<pid>), the private copy of a read-only store and a first run's data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Removes each entry of `folder` named <prefix><pid>, or <prefix><pid>-<anything>, that this
// user owns and whose process is gone; a symlink is removed, never followed.
void RemoveLeftovers(const std::filesystem::path& folder, std::string_view prefix);

// Makes <temp>/<name>-<pid>-XXXXXX, temp being $TMPDIR when it names a folder, else /tmp,
// after removing what gone processes left there under the same name. Empty, with `error` set
// (naming the folder), when none can be made.
std::filesystem::path MakeTempFolder(std::string_view name, std::string& error);

}  // namespace engine
