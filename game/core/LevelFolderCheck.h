// Validates an assets folder without playing it: loads every level and texture the game would
// load and checks them as play does at start (LevelLoader::LoadCatalog runs every check). The core
// of `scrapbook levels check`, kept here so tests can run it on fixtures in-process.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/core/LevelProblem.h"

namespace game {

struct LevelFolderReport {
  bool b_folderReadable = false;
  std::string folderProblem;  // why the folder could not be read, when it could not
  size_t levelCount = 0;      // levels that loaded
  LevelProblems problems;     // loader problems, then sequence problems

  bool clean() const { return b_folderReadable && !HasErrors(problems); }
  // The command's exit status: 0 clean (warnings allowed), 1 problems, 2 folder unreadable.
  int ExitStatus() const { return !b_folderReadable ? 2 : clean() ? 0 : 1; }
  // What `levels check` prints of a readable folder: a line per problem, then "OK: N levels"
  // when it is clean.
  std::vector<std::string> Lines() const;
};

// Why `folder` cannot be read as an assets folder ("does not exist", "is not a folder",
// "cannot be read (Permission denied)"), or nothing when it can: play and `levels check` say
// the same about a folder.
std::optional<std::string> AssetsFolderProblem(const std::filesystem::path& folder);

LevelFolderReport CheckLevelFolder(const std::filesystem::path& folder);

}  // namespace game
