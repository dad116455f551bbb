/*
 * Declares the `levels` subcommands with CLI11 and runs the one that was asked for. The
 * constructor binds the options to members, which CLI11 fills while it parses, so the object must
 * stay where it is until then, and Run comes after the parse. Run hands preview and add-picture to
 * their own functions; the check is done here, with the colour-pick page added to it.
 */
#include "app/LevelsCommand.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/LevelsPreview.h"
#include "app/OptionChecks.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/OneLine.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelFolderCheck.h"
#include "game/scene/ColourPickScene.h"

LevelsCommand::LevelsCommand(CLI::App& app) {
  CLI::App* levels = app.add_subcommand("levels", "Work with the level files");
  // Exactly one subcommand must be given, which lets Run take add-picture as the case left over.
  levels->require_subcommand(1);
  check_ = levels->add_subcommand(
      "check", "Load every level and texture and check what a player would meet, without playing");
  check_->add_option("DIR", folder_, "Assets folder to check (default: the bundled assets)")
      ->check(kSomePath);

  addPicture_ = levels->add_subcommand(
      "add-picture", "Put a picture from a PNG on a page of the magazine, its block behind it");
  addPicture_->add_option("DIR", picture_.folder, "Assets folder to add it to")->required();
  addPicture_->add_option("--png", picture_.png, "The picture's image")->required();
  addPicture_
      ->add_option("--name", picture_.name,
                   "Its name, in capitals (PIZZA): a new one gets the next free id")
      ->required();
  addPicture_->add_option("--page", picture_.page, "The page, from 0")->required();
  // Required and with two values, so at_[0] and at_[1] are there when Run reads them.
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
  // The colour-pick page, when the folder has one, is read as --scene colour-pick reads it.
  std::vector<std::string> colourPick;
  std::error_code error;
  // symlink_status does not follow a link, so a colour-pick link whose target is gone still counts
  // as there and is loaded rather than passed over.
  if (std::filesystem::exists(std::filesystem::symlink_status(folder / "colour-pick", error))) {
    engine::TextureCache textures;
    colourPick = game::LoadColourPickContent(folder, textures).problems;
  }
  std::vector<std::string> lines = report.Lines();
  // With clean levels but a bad colour-pick page, the closing OK line would contradict the
  // problems printed after it.
  if (!colourPick.empty() && report.clean()) lines.pop_back();  // its "OK: N levels"
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  for (const std::string& problem : colourPick)
    std::printf("%s\n", engine::OneLine(problem).c_str());
  // A colour-pick problem lifts status 0 to 1 and leaves a higher one as it is.
  return colourPick.empty() ? report.ExitStatus() : std::max(report.ExitStatus(), 1);
}
