// generate_assets: draws the game's own art and writes the bundled assets: the 21 pictures, the
// magazine pages and their masks, the level files, the colour-pick page with its colour key,
// and the contact sheet preview.png. The output is deterministic and committed, so the game
// never needs this tool to run. A file it did not write, or one changed since it wrote it, is
// kept and named (GeneratedFiles); --force writes over them.
//
//   generate_assets [--force] [ASSETS_DIR]     (default: the source tree's assets folder)

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/core/LevelFolderCheck.h"
#include "tools/generate_assets/ColourPickArt.h"
#include "tools/generate_assets/ContactSheet.h"
#include "tools/generate_assets/GeneratedFiles.h"

int main(int argc, char** argv) {
  bool force = false;
  std::filesystem::path assets = SCRAPBOOK_SOURCE_ASSETS;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--force") == 0) {
      force = true;
    } else if (argv[i][0] == '-') {
      std::fprintf(stderr, "usage: generate_assets [--force] [ASSETS_DIR]\n");
      return 2;
    } else {
      assets = argv[i];
    }
  }
  const tools::Font font((assets / "fonts/DejaVuSans-Bold.ttf").string());
  tools::GeneratedFiles files(assets, force);

  const std::vector<tools::StickerArt> art = tools::DrawStickers(font);
  bool ok = true;
  for (const tools::StickerArt& sticker : art)
    ok = files.Write(sticker.file, sticker.image.EncodePng()) && ok;

  const tools::Magazine magazine = tools::PlanMagazine(art);
  std::vector<tools::PageArt> pages;
  for (const tools::MagazinePage& page : magazine.pages) {
    pages.push_back(tools::DrawPage(page.layout, font));
    ok = files.Write(page.texture, pages.back().image.EncodePng()) && ok;
    ok = files.Write(page.alpha, pages.back().mask.EncodeMaskPng()) && ok;
  }
  for (const auto& [name, text] : tools::LevelFiles(magazine, art))
    ok = files.Write(name, text) && ok;
  const tools::ColourPickArt colourPick = tools::DrawColourPickPage(font);
  ok = files.Write("colour-pick/page.png", colourPick.page.EncodePng()) && ok;
  // A key's empty pixels are transparent black, the colour no region is keyed with.
  ok = files.Write("colour-pick/key.png", colourPick.key.EncodePng({0, 0, 0, 0})) && ok;
  ok =
      files.Write("preview.png", tools::DrawContactSheet(art, pages, magazine, font).EncodePng()) &&
      ok;
  ok = files.Save() && ok;
  for (const std::string& kept : files.kept())
    std::printf("generate_assets: kept %s (--force writes over it)\n", kept.c_str());
  if (!ok) return 1;

  // What is in the folder must pass the same check the game's command line makes.
  const game::LevelFolderReport report = game::CheckLevelFolder(assets);
  for (const game::LevelProblem& problem : report.problems)
    std::printf("%s\n", problem.Line().c_str());
  if (!report.clean()) return 1;
  std::printf("generate_assets: wrote %zu files, kept %zu, to %s; %zu levels\n", files.written(),
              files.kept().size(), assets.string().c_str(), report.levelCount);
  return 0;
}
