/*
 * Puts `levels check` on the command line and, when it was asked for, prints the checker's report,
 * whose own exit status becomes the process's.
 */
#include "app/LevelsCommand.h"

#include <cstdio>

#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelFolderCheck.h"

LevelsCommand::LevelsCommand(CLI::App& app) {
  CLI::App* levels = app.add_subcommand("levels", "Work with the level files");
  // Plain `levels` is a usage error: a subcommand has to follow it.
  levels->require_subcommand(1);
  check_ = levels->add_subcommand(
      "check", "Load every level and texture and check the level sequence, without playing");
  // The parser writes into folder_ later, during parse, so this object has to stay in place until
  // then.
  check_->add_option("DIR", folder_, "Assets folder to check (default: the bundled assets)");
}

int LevelsCommand::Run() const {
  const std::filesystem::path folder =
      folder_.empty() ? game::BundledAssetsFolder() : std::filesystem::path(folder_);
  const game::LevelFolderReport report = game::CheckLevelFolder(folder);
  // An unreadable folder has no levels to report on, so its reason goes to stderr and stdout stays
  // empty.
  if (!report.b_folderReadable) {
    std::fprintf(stderr, "scrapbook: %s: %s\n", folder.string().c_str(),
                 report.folderProblem.c_str());
    return report.ExitStatus();
  }
  for (const game::LevelProblem& problem : report.problems) {
    std::printf("%s\n", problem.Line().c_str());
  }
  if (report.clean()) {
    std::printf("OK: %zu %s\n", report.levelCount, report.levelCount == 1 ? "level" : "levels");
  }
  return report.ExitStatus();
}
