#include "game/core/LevelFolderCheck.h"

#include "engine/assets/TextureCache.h"
#include "game/core/LevelLoader.h"
#include "game/core/LevelSequenceCheck.h"

namespace game {

LevelFolderReport CheckLevelFolder(const std::filesystem::path& folder) {
  LevelFolderReport report;
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) {
    report.folderProblem = "does not exist";
    return report;
  }
  if (!std::filesystem::is_directory(folder, error)) {
    report.folderProblem = "is not a folder";
    return report;
  }
  std::filesystem::directory_iterator listing(folder, error);
  if (error) {
    report.folderProblem = "cannot be read (" + error.message() + ")";
    return report;
  }
  report.b_folderReadable = true;

  engine::TextureCache textures;
  LevelCatalog catalog = LevelLoader(folder, textures).LoadCatalog();
  report.levelCount = catalog.levels.size();
  report.problems = std::move(catalog.problems);
  // Sequence problems of a catalogue that lost levels would only echo the loader's errors.
  if (!HasErrors(report.problems)) {
    for (const LevelProblems& found :
         {CheckLevelSequence(catalog.levels), CheckTutorialLevels(catalog.levels)})
      report.problems.insert(report.problems.end(), found.begin(), found.end());
  }
  return report;
}

}  // namespace game
