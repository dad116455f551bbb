// `scrapbook levels check [DIR]`: validates the level catalogue of an assets folder (the bundled
// one by default) without playing it. Prints one line per problem, or "OK: N levels"; exits 0
// when clean, 1 on problems, 2 when the folder cannot be read.
// `scrapbook levels add-picture DIR --png FILE --name NAME --page N --at X Y [--width W]`:
// puts a picture from an artist's PNG on a page (LevelsAddPicture.h).
// `scrapbook levels preview [DIR] [--out FILE]`: a contact sheet of the folder's pages and
// levels as a PNG (LevelsPreview.h).
// Registered by main.cpp.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "app/LevelsAddPicture.h"

class LevelsCommand {
 public:
  // Adds the `levels` subcommand and its own subcommands to `app`.
  explicit LevelsCommand(CLI::App& app);

  // Whether the command line asked for one of the `levels` commands.
  bool chosen() const { return check_->parsed() || addPicture_->parsed() || preview_->parsed(); }
  int Run() const;

 private:
  int Check() const;

  CLI::App* check_;
  std::string folder_;
  CLI::App* addPicture_;
  AddPictureRequest picture_;
  std::vector<float> at_;
  CLI::App* preview_;
  std::string previewFolder_;
  std::string previewOut_ = "levels-preview.png";
};
