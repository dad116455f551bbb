/*
 * Checks a folder in two steps: whether it can be opened at all, then, through LevelLoader, what
 * is wrong with the levels in it. A folder that fails the first step is not handed to the loader,
 * and its report keeps a zero count and an empty problem list.
 */
#include "game/core/LevelFolderCheck.h"

#include "engine/assets/TextureCache.h"
#include "game/core/LevelLoader.h"

namespace game {

std::optional<std::string> AssetsFolderProblem(const std::filesystem::path& folder) {
  std::error_code error;
  const auto status = std::filesystem::status(folder, error);
  if (status.type() == std::filesystem::file_type::not_found) return "does not exist";
  if (status.type() == std::filesystem::file_type::none)  // stat failed: no permission, I/O
    return "cannot be read (" + error.message() + ")";
  if (!std::filesystem::is_directory(status)) return "is not a folder";
  // Opening the listing is tried because a folder can pass the status check and still refuse to be
  // read.
  std::filesystem::directory_iterator listing(folder, error);
  if (error) return "cannot be read (" + error.message() + ")";
  return std::nullopt;
}

std::vector<std::string> LevelFolderReport::Lines() const {
  std::vector<std::string> lines;
  for (const LevelProblem& problem : problems) lines.push_back(problem.Line());
  // Warnings alone leave the report clean, so the OK line can follow warning lines.
  if (clean())
    lines.push_back("OK: " + std::to_string(levelCount) + (levelCount == 1 ? " level" : " levels"));
  return lines;
}

LevelFolderReport CheckLevelFolder(const std::filesystem::path& folder) {
  LevelFolderReport report;
  if (auto problem = AssetsFolderProblem(folder)) {
    report.folderProblem = std::move(*problem);
    return report;
  }
  report.b_folderReadable = true;
  engine::TextureCache textures;
  LevelCatalog catalog = LevelLoader(folder, textures).LoadCatalog();
  report.levelCount = catalog.levels.size();
  report.problems = std::move(catalog.problems);
  return report;
}

}  // namespace game
