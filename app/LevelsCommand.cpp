#include "app/LevelsCommand.h"

#include "app/OptionChecks.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "engine/core/OneLine.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelFolderCheck.h"
#include "game/scene/ColourPickScene.h"

LevelsCommand::LevelsCommand(CLI::App& app) {
  CLI::App* levels = app.add_subcommand("levels", "Work with the level files");
  levels->require_subcommand(1);
  check_ = levels->add_subcommand(
      "check", "Load every level and texture and check the level sequence, without playing");
  check_->add_option("DIR", folder_, "Assets folder to check (default: the bundled assets)")
      ->check(kSomePath);
}

int LevelsCommand::Run() const {
  const std::filesystem::path folder =
      folder_.empty() ? game::BundledAssetsFolder() : std::filesystem::path(folder_);
  const game::LevelFolderReport report = game::CheckLevelFolder(folder);
  if (!report.b_folderReadable) {
    std::fprintf(stderr, "scrapbook: %s: %s\n", folder.string().c_str(),
                 report.folderProblem.c_str());
    return report.ExitStatus();
  }
  for (const game::LevelProblem& problem : report.problems) {
    std::printf("%s\n", problem.Line().c_str());
  }
  // The colour-pick page, when the folder has one, is read as --scene colour-pick reads it.
  std::vector<std::string> colourPick;
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(folder / "colour-pick", error))) {
    engine::TextureCache textures;
    colourPick = game::LoadColourPickContent(folder, textures).problems;
  }
  for (const std::string& problem : colourPick)
    std::printf("%s\n", engine::OneLine(problem).c_str());
  if (report.clean() && colourPick.empty()) {
    std::printf("OK: %zu %s\n", report.levelCount, report.levelCount == 1 ? "level" : "levels");
  }
  return colourPick.empty() ? report.ExitStatus() : std::max(report.ExitStatus(), 1);
}
