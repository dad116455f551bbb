// The window's --watch, driven in process on a real main scene: an edit of the assets folder
// that passes the check replaces the scene at the level being played; one with an error has
// the check's lines said and the scene plays on as it was.
#include "app/LevelsWatch.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/main/Engine.h"
#include "game/core/LevelManager.h"

namespace {

namespace fs = std::filesystem;

// A copy of a small level folder of the fixtures, removed afterwards.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "levels-watch-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    fs::copy(fs::path(__FILE__).parent_path().parent_path() / "game/core/fixtures/few-requests",
             path_, fs::copy_options::recursive);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

  // Replaces the first match of `pattern` in `file` with `with`.
  void Edit(const std::string& file, const std::string& pattern, const std::string& with) const {
    std::ifstream in(path_ / file);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::ofstream(path_ / file, std::ios::trunc) << std::regex_replace(
        text.str(), std::regex(pattern), with, std::regex_constants::format_first_only);
  }

 private:
  fs::path path_;
};

std::vector<int> Requests() {
  return game::LevelManager::CurrentLevel()->stickersOnLevel;
}

TEST(LevelsWatchTest, AnEditThatPassesReloadsAtTheLevelPlayedAndABadOneKeepsTheScene) {
  Folder folder;
  engine::Engine engine;
  std::vector<std::string> said;
  LevelsWatch watch(folder.path(), true,
                    [&said](const std::string& line) { said.push_back(line); });
  ASSERT_TRUE(watch.Reload(engine));
  engine.Step(engine::Engine::kFixedStep);
  game::LevelManager::instance->AdvanceTo(1);
  ASSERT_EQ(Requests(), (std::vector<int>{6, 15}));

  // Nothing changed: nothing is loaded again.
  said.clear();
  for (uint64_t frame = 1; frame <= 2 * LevelsWatch::kLookEvery; ++frame)
    EXPECT_FALSE(watch.Frame(engine, frame));
  EXPECT_TRUE(said.empty());

  // The second level asks for the mirror too: the scene is rebuilt, at the second level.
  folder.Edit("levels/b.json", R"("stickersOnLevel": \[[^\]]*\])",
              R"("stickersOnLevel": [6, 15, 13])");
  EXPECT_TRUE(watch.Frame(engine, LevelsWatch::kLookEvery));
  engine.Step(engine::Engine::kFixedStep);
  EXPECT_EQ(game::LevelManager::currentLevel, 1);
  EXPECT_EQ(Requests(), (std::vector<int>{6, 15, 13}));
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "scrapbook: --watch: reloaded 2 levels from " + folder.path().string() +
                             ", at level 2");

  // A picture moved wholly off its page: the check's line, and the scene as it was.
  said.clear();
  folder.Edit("levels/a.json", R"("stickerPosition": \[[^\]]*\])",
              R"("stickerPosition": [3.0, 0.2, -0.01])");
  EXPECT_FALSE(watch.Frame(engine, 2 * LevelsWatch::kLookEvery));
  engine.Step(engine::Engine::kFixedStep);
  ASSERT_GE(said.size(), 2u);
  EXPECT_NE(said.front().find("levels/a.json: pages[0].stickers[0].stickerPosition: puts the "
                              "picture wholly off its page"),
            std::string::npos)
      << said.front();
  EXPECT_EQ(said.back(), "scrapbook: --watch: " + folder.path().string() +
                             " has errors; the scene plays on as it was");
  EXPECT_EQ(game::LevelManager::currentLevel, 1);
  EXPECT_EQ(Requests(), (std::vector<int>{6, 15, 13}));
}

TEST(FolderLookTest, SeesAFileAddedChangedOrRemoved) {
  Folder folder;
  FolderLook look(folder.path());
  EXPECT_FALSE(look.Changed());
  std::ofstream(folder.path() / "levels/c.json") << "{}";
  EXPECT_TRUE(look.Changed());
  EXPECT_FALSE(look.Changed());
  std::ofstream(folder.path() / "levels/c.json") << "{\"formatVersion\": 1}";
  EXPECT_TRUE(look.Changed());
  fs::remove(folder.path() / "levels/c.json");
  EXPECT_TRUE(look.Changed());
}

}  // namespace
