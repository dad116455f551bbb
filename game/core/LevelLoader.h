// Loads the level catalogue from an assets folder: levels/index.json lists the level files in
// play order; each level file holds its pages, their pictures and the pictures it requests.
// Textures go through one cache, so levels naming the same file share one texture. Every
// problem becomes a LevelProblem, and a level with an error is refused. Used by the game at
// start-up and by `scrapbook levels check`.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "game/core/Level.h"
#include "game/core/LevelProblem.h"
#include "game/core/PictureNames.h"

namespace game {

struct LoadedLevel {
  std::string file;  // as the index names it, relative to the assets folder
  Level level;
};

struct LevelCatalog {
  std::vector<LoadedLevel> levels;  // the levels that loaded, in play order
  LevelProblems problems;           // errors and warnings, in the order they were found
  PictureNames names;               // the game's picture names and the folder's own

  bool ok() const { return !HasErrors(problems); }
};

class LevelLoader {
 public:
  static constexpr int kFormatVersion = 1;
  static constexpr const char* kIndexFile = "levels/index.json";

  // `assetsFolder` must exist; texture and level paths are resolved inside it.
  LevelLoader(const std::filesystem::path& assetsFolder, engine::TextureCache& textures);

  // The index and every level it lists with the index's own check (LevelIndexCheck), then,
  // when they loaded without an error, the checks of what a player meets: the layout
  // (LevelLayoutCheck), the sequence and the tutorial's levels (LevelSequenceCheck). Textures past
  // the cache's budget stop the loading with one problem naming the folder and the budget.
  LevelCatalog LoadCatalog();
  // The folder's own picture names (PictureNames::kFile), when it has the file.
  PictureNames LoadPictureNames(LevelProblems& problems);
  // One level file, named relative to the assets folder; nothing when it has an error.
  std::optional<Level> LoadLevel(const std::string& file, LevelProblems& problems);

 private:
  std::filesystem::path root_;
  engine::TextureCache& textures_;
  std::string overBudget_;  // the first texture the budget refused; empty while none was
  PictureNames names_;      // what LoadCatalog read of levels/pictures.json
};

}  // namespace game
