/*
 * Picks the assets folder beside the running executable when it holds the level index, and
 * otherwise, or when /proc/self/exe cannot be read, the path compiled in as
 * SCRAPBOOK_SOURCE_ASSETS.
 */
#include "game/core/LevelAssetsFolder.h"

#include "game/core/LevelLoader.h"

namespace game {

std::filesystem::path BundledAssetsFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = executable.parent_path() / "assets";
    if (std::filesystem::exists(beside / LevelLoader::kIndexFile, error)) return beside;
  }
  return SCRAPBOOK_SOURCE_ASSETS;
}

}  // namespace game
