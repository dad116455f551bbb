// Checks the level index (levels/index.json) against the folder: an entry whose file is not
// there (said on the index's own line, with the hint an author needs: paths are relative to
// the assets folder), a level listed twice, a level file in levels/ that no entry lists. Used
// by the loader.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/LevelProblem.h"

namespace game {

// What is wrong with an index entry whose file does not exist: "\"level7.json\" does not exist
// (the index names files from the assets folder: \"levels/level7.json\" is there)".
std::string MissingLevelFile(const std::filesystem::path& assetsRoot, const std::string& entry);

// Warnings about the index's entries, `listed` in their order (each as the index gives it, and
// resolved to a file inside `assetsRoot`, the canonical assets folder).
struct IndexEntry {
  std::string name;
  std::filesystem::path file;
};
LevelProblems CheckLevelIndex(const std::filesystem::path& assetsRoot,
                              const std::vector<IndexEntry>& listed);

}  // namespace game
