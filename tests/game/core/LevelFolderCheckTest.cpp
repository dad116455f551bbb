// An assets folder the player may not read, in whole or in part: permission denied is said as
// permission denied, never as "does not exist". Run as a player, since root reads everything.
#include "game/core/LevelFolderCheck.h"

#include <gtest/gtest.h>

#include "tests/game/core/LevelTestFiles.h"
#include "tests/support/PlayerProcess.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct LockedCase {
  const char* name;
  const char* locked;  // made mode 000, relative to the folder that holds the assets folder
  const char* answer;  // "exit status|folder problem|first error line"
};

TEST(LevelFolderCheckTest, SaysPermissionDeniedForWhateverThePlayerMayNotRead) {
  const LockedCase cases[] = {
      {"the assets folder", "assets", "2|cannot be read (Permission denied)|"},
      {"a folder above it", ".", "2|cannot be read (Permission denied)|"},
      {"its levels folder", "assets/levels",
       "1||levels/index.json: file: \"levels/index.json\" cannot be resolved (Permission denied)"},
      {"a level file", "assets/levels/a.json",
       "1||levels/a.json: file: cannot be read (Permission denied)"},
      {"a texture", "assets/t.png",
       "1||levels/a.json: pages[0].pageTexture: \"t.png\" cannot be read (Permission denied)"},
  };
  for (const LockedCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempAssets temp;
    const fs::path assets = temp.path() / "assets";
    fs::copy(testing::FixturesFolder() / "valid", assets, fs::copy_options::recursive);
    ::test::OpenToPlayer(temp.path());
    fs::permissions(temp.path() / c.locked, fs::perms::none);
    const std::string answer = ::test::RunAsPlayer([&] {
      const LevelFolderReport report = CheckLevelFolder(assets);
      std::string first;
      for (const LevelProblem& p : report.problems)
        if (p.IsError() && first.empty()) first = p.Line();
      return std::to_string(report.ExitStatus()) + "|" + report.folderProblem + "|" + first;
    });
    fs::permissions(temp.path() / c.locked, fs::perms::all);
    EXPECT_EQ(answer, c.answer);
  }
}

}  // namespace
}  // namespace game
