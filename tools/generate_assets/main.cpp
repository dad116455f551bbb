// generate_assets: draws the game's own art and writes the bundled assets: the 21 pictures, the
// magazine pages and their masks as the folder's plan magazine.json lays them out (with the
// pictures an author placed from images of their own), the level files, the colour-pick page
// with its colour key, and the contact sheet preview.png. The output is deterministic and
// committed, so the game never needs this tool to run. A file it did not write, or one changed
// since it wrote it, is kept and named (GeneratedFiles); --force writes over them.
//
//   generate_assets [--force] [ASSETS_DIR]     (default: the source tree's assets folder)

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/assets/PngDecoder.h"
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

  game::LevelProblems problems;
  const std::optional<tools::MagazinePlan> plan = tools::ReadMagazinePlan(assets, problems);
  for (const game::LevelProblem& problem : problems) std::printf("%s\n", problem.Line().c_str());
  if (!plan) return 1;

  std::vector<tools::StickerArt> art = tools::DrawStickers(font);
  bool ok = true;
  for (const tools::StickerArt& sticker : art)
    ok = files.Write(sticker.file, sticker.image.EncodePng()) && ok;
  // The pictures an author placed come from their own images, which stay as they are.
  for (const tools::PagePlan& page : plan->pages)
    for (const tools::PlacedPlan& placed : page.placed) {
      const engine::TextureLoad image = engine::PngDecoder::Load(assets / placed.image);
      if (!image.ok()) {
        std::printf("%s: pages: %s\n", tools::kPlanFile, image.Message().c_str());
        return 1;
      }
      art.push_back({placed.id, placed.image, tools::Canvas::FromTexture(*image.texture)});
    }
  if (!plan->names.own().empty())
    ok = files.Write(game::PictureNames::kFile, plan->names.FileText()) && ok;

  const std::optional<tools::Magazine> magazine = tools::PlanMagazine(*plan, art);
  if (!magazine) return 1;
  std::vector<tools::PageArt> pages;
  for (const tools::MagazinePage& page : magazine->pages) {
    pages.push_back(tools::DrawPage(page.layout, font));
    ok = files.Write(page.texture, pages.back().image.EncodePng()) && ok;
    ok = files.Write(page.alpha, pages.back().mask.EncodeMaskPng()) && ok;
  }
  for (const auto& [name, text] : tools::LevelFiles(*magazine, art))
    ok = files.Write(name, text) && ok;
  const tools::ColourPickArt colourPick = tools::DrawColourPickPage(font);
  ok = files.Write("colour-pick/page.png", colourPick.page.EncodePng()) && ok;
  // A key's empty pixels are transparent black, the colour no region is keyed with.
  ok = files.Write("colour-pick/key.png", colourPick.key.EncodePng({0, 0, 0, 0})) && ok;
  ok = files.Write("preview.png",
                   tools::DrawContactSheet(art, pages, *magazine, plan->names, font).EncodePng()) &&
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
