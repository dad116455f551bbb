#include "app/LevelsCommand.h"

#include <cstdio>

#include "app/LevelsPreview.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelFolderCheck.h"

LevelsCommand::LevelsCommand(CLI::App& app) {
  CLI::App* levels = app.add_subcommand("levels", "Work with the level files");
  levels->require_subcommand(1);
  check_ = levels->add_subcommand(
      "check", "Load every level and texture and check what a player would meet, without playing");
  check_->add_option("DIR", folder_, "Assets folder to check (default: the bundled assets)");

  addPicture_ = levels->add_subcommand(
      "add-picture", "Put a picture from a PNG on a page of the magazine, its block behind it");
  addPicture_->add_option("DIR", picture_.folder, "Assets folder to add it to")->required();
  addPicture_->add_option("--png", picture_.png, "The picture's image")->required();
  addPicture_
      ->add_option("--name", picture_.name,
                   "Its name, in capitals (PIZZA): a new one gets the next free id")
      ->required();
  addPicture_->add_option("--page", picture_.page, "The page, from 0")->required();
  addPicture_
      ->add_option("--at", at_, "Where its centre goes, in page units: X Y, each -0.5 to 0.5")
      ->expected(2)
      ->required();
  addPicture_->add_option("--width", picture_.width,
                          "Its width as a share of the page's (default: its image's own size)");

  preview_ = levels->add_subcommand(
      "preview", "Draw the folder's pages, pictures and levels on one PNG, a contact sheet");
  preview_->add_option("DIR", previewFolder_,
                       "Assets folder to draw (default: the bundled assets)");
  preview_->add_option("--out", previewOut_, "The PNG to write (default: levels-preview.png)");
}

int LevelsCommand::Run() const {
  if (check_->parsed()) return Check();
  if (preview_->parsed())
    return PreviewLevels(previewFolder_.empty() ? game::BundledAssetsFolder()
                                                : std::filesystem::path(previewFolder_),
                         previewOut_);
  AddPictureRequest request = picture_;
  request.x = at_[0];
  request.y = at_[1];
  return AddPicture(request);
}

int LevelsCommand::Check() const {
  const std::filesystem::path folder =
      folder_.empty() ? game::BundledAssetsFolder() : std::filesystem::path(folder_);
  const game::LevelFolderReport report = game::CheckLevelFolder(folder);
  if (!report.b_folderReadable) {
    std::fprintf(stderr, "scrapbook: %s: %s\n", folder.string().c_str(),
                 report.folderProblem.c_str());
    return report.ExitStatus();
  }
  for (const std::string& line : report.Lines()) std::printf("%s\n", line.c_str());
  return report.ExitStatus();
}
