/*
 * Compares the index's entries with each other and with the files beside the index, and words the
 * message for an entry that has no file. CheckLevelIndex gives warnings only: repeated entries
 * first, in index order, then unlisted files sorted by name.
 */
#include "game/core/LevelIndexCheck.h"

#include <algorithm>

#include "game/core/LevelLoader.h"

namespace game {

namespace fs = std::filesystem;

std::string MissingLevelFile(const fs::path& assetsRoot, const std::string& entry) {
  std::string what = "\"" + entry +
                     "\" does not exist (the index names files from the assets "
                     "folder, as \"levels/level1.json\"";
  std::error_code error;
  // For "level7.json" this tries "levels/level7.json"; the hint is added only when that file
  // exists.
  const fs::path besideIndex = fs::path(LevelLoader::kIndexFile).parent_path() / entry;
  if (fs::is_regular_file(assetsRoot / besideIndex, error))
    what += ": \"" + besideIndex.generic_string() + "\" is there";
  return what + ")";
}

LevelProblems CheckLevelIndex(const fs::path& assetsRoot, const std::vector<IndexEntry>& listed) {
  LevelProblems problems;
  for (size_t j = 0; j < listed.size(); ++j) {
    // Stops at the earliest entry with the same file: an index of A, B, A, A warns for levels[2]
    // and levels[3], both pointing back to levels[0].
    for (size_t i = 0; i < j; ++i) {
      if (listed[i].file != listed[j].file) continue;
      problems.push_back({LevelLoader::kIndexFile, "levels[" + std::to_string(j) + "]",
                          "\"" + listed[j].name + "\" is listed already, as levels[" +
                              std::to_string(i) +
                              "]: it is played again, and the pictures it cut the first time "
                              "are gone",
                          LevelProblem::Severity::Warning});
      break;
    }
  }
  // Level files beside the index that it does not list are never played.
  const fs::path folder = assetsRoot / fs::path(LevelLoader::kIndexFile).parent_path();
  std::error_code error;
  std::vector<std::string> unlisted;
  // With the error code, a folder that cannot be opened gives an empty listing instead of an
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const fs::path file = entry.path();
    const fs::path name = file.filename();
    // The index and the picture names are the loader's own files.
    if (file.extension() != ".json" || name == fs::path(LevelLoader::kIndexFile).filename() ||
        name == fs::path(PictureNames::kFile).filename() || !entry.is_regular_file(error))
      continue;
    // The entries hold resolved paths, so this one is resolved too; reached through a symlink, the
    // same file would otherwise not match.
    const fs::path resolved = fs::weakly_canonical(file, error);
    if (std::none_of(listed.begin(), listed.end(),
                     [&](const IndexEntry& e) { return e.file == resolved; }))
      unlisted.push_back(fs::relative(file, assetsRoot, error).generic_string());
  }
  // Directory order is unspecified; sorting keeps the warnings in the same order from run to run.
  std::sort(unlisted.begin(), unlisted.end());
  for (const std::string& name : unlisted)
    problems.push_back({name, "file",
                        std::string("no entry of ") + LevelLoader::kIndexFile +
                            " lists it, so it is never played (add \"" + name +
                            "\" to its levels to play it)",
                        LevelProblem::Severity::Warning});
  return problems;
}

}  // namespace game
