/*
 * Reloads a playing scene when its folder's files change. Frame asks FolderLook, which compares a
 * fresh listing of the files with the last one, and calls Reload on a difference. Reload loads
 * into a new texture cache and swaps it in only after the new scene has started, so a folder with
 * errors leaves the playing scene and its textures alone.
 */
#include "app/LevelsWatch.h"

#include <algorithm>

#include "engine/assets/TextureCache.h"
#include "engine/main/Engine.h"
#include "game/core/GameSounds.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelLoader.h"
#include "game/core/LevelManager.h"
#include "game/scene/MainSceneStart.h"

namespace fs = std::filesystem;

FolderLook::FolderLook(fs::path folder) : folder_(std::move(folder)), seen_(Look()) {}

bool FolderLook::Changed() {
  auto now = Look();
  if (now == seen_) return false;
  // Kept before the reload is tried, so a folder with errors is reported once and not again until
  // it changes.
  seen_ = std::move(now);
  return true;
}

std::map<std::string, std::pair<uintmax_t, int64_t>> FolderLook::Look() const {
  std::map<std::string, std::pair<uintmax_t, int64_t>> files;
  std::error_code error;
  // Files may vanish during the walk, so errors go to codes instead of being thrown; an error of
  // the walk itself ends it with what was found.
  for (fs::recursive_directory_iterator it(folder_, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    const auto size = it->file_size(fileError);
    const auto time = it->last_write_time(fileError).time_since_epoch().count();
    files[it->path().string()] = {size, static_cast<int64_t>(time)};
  }
  return files;
}

LevelsWatch::LevelsWatch(fs::path folder, bool b_tutorialsDone,
                         std::function<void(const std::string&)> say)
    : folder_(std::move(folder)),
      b_tutorialsDone_(b_tutorialsDone),
      say_(std::move(say)),
      look_(folder_) {}

// Here because TextureCache is only declared in the header, and unique_ptr needs the whole type to
// delete it.
LevelsWatch::~LevelsWatch() = default;

bool LevelsWatch::Frame(engine::Engine& engine, uint64_t frame) {
  if (frame % kLookEvery != 0 || !look_.Changed()) return false;
  return Reload(engine);
}

bool LevelsWatch::Reload(engine::Engine& engine) {
  auto textures = std::make_unique<engine::TextureCache>();
  game::LevelCatalog catalog = game::LevelLoader(folder_, *textures).LoadCatalog();
  for (const game::LevelProblem& problem : catalog.problems) say_(problem.Line());
  if (!catalog.ok() || catalog.levels.empty()) {
    say_("scrapbook: --watch: " + folder_.string() + " has errors; the scene plays on as it was");
    return false;
  }
  // The folder may have lost levels: index 7 of now 5 levels becomes 4.
  const int level =
      std::min(game::LevelManager::currentLevel, static_cast<int>(catalog.levels.size()) - 1);
  const size_t count = catalog.levels.size();
  game::SoundsLoad sounds = game::LoadGameSounds(game::BundledAssetsFolder());
  game::StartMainScene(engine, game::MakeGameContent(std::move(catalog), std::move(sounds.sounds)),
                       {.tutorialsDone = b_tutorialsDone_ || level > 0, .level = level});
  // The scene before is gone: its textures may go.
  textures_ = std::move(textures);
  say_("scrapbook: --watch: reloaded " + std::to_string(count) + " levels from " +
       folder_.string() + ", at level " + std::to_string(level + 1));
  return true;
}
