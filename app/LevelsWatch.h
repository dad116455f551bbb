// `scrapbook --watch`: the window plays on while an author edits the assets folder. The
// folder's files are looked at twice a second (their names, sizes and times); when one
// changes, the levels are loaded and checked again: a folder that passes replaces the scene,
// at the level being played, and one with an error has the check's lines printed and the
// scene that was playing kept. Used by the window's session; its tests drive it in process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class TextureCache;
}  // namespace engine

// What the files of a folder look like: each regular file's size and time of change.
class FolderLook {
 public:
  explicit FolderLook(std::filesystem::path folder);
  // Whether the folder looks otherwise than at the last call (or at construction).
  bool Changed();

 private:
  std::map<std::string, std::pair<uintmax_t, int64_t>> Look() const;

  std::filesystem::path folder_;
  std::map<std::string, std::pair<uintmax_t, int64_t>> seen_;
};

class LevelsWatch {
 public:
  static constexpr uint64_t kLookEvery = 30;  // frames between two looks at the folder

  // `say` prints a line (the check's lines, and what was reloaded).
  LevelsWatch(std::filesystem::path folder, bool b_tutorialsDone,
              std::function<void(const std::string&)> say);
  ~LevelsWatch();

  // Called before each frame; every kLookEvery frames, looks at the folder and reloads the
  // scene on `engine` when it changed and passes the check. True when it reloaded.
  bool Frame(engine::Engine& engine, uint64_t frame);
  // Loads the folder now and restarts the scene at the level being played, if it passes.
  bool Reload(engine::Engine& engine);

 private:
  std::filesystem::path folder_;
  bool b_tutorialsDone_;
  std::function<void(const std::string&)> say_;
  FolderLook look_;
  std::unique_ptr<engine::TextureCache> textures_;  // the textures of the scene it started
};
