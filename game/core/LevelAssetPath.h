// Turns a path named in a level file into a file inside the assets folder, refusing absolute
// paths and paths that leave the folder (through "..", or a symlink that points outside), so a
// level file cannot make the game read files elsewhere. Used by LevelLoader.
#pragma once

#include <filesystem>
#include <string>

namespace game {

struct LevelAssetPath {
  std::filesystem::path file;  // resolved, inside the assets folder; empty when refused
  std::string problem;         // what is wrong with the path; empty when it was accepted

  bool ok() const { return problem.empty(); }

  // `assetsRoot` must be the canonical path of the assets folder.
  static LevelAssetPath Resolve(const std::filesystem::path& assetsRoot, const std::string& name);
};

}  // namespace game
