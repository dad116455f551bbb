// generate_assets: draws the game's own art and writes the bundled assets: the 21 pictures, the
// magazine pages and their masks, the level files, the colour-pick page with its colour key,
// and the contact sheet preview.png. The
// output is deterministic and committed, so the game never needs this tool to run.
//
//   generate_assets [ASSETS_DIR]     (default: the source tree's assets folder)

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/core/LevelFolderCheck.h"
#include "tools/generate_assets/ColourPickArt.h"
#include "tools/generate_assets/ContactSheet.h"

namespace {

enum class PngKind { Picture, Mask, Key };

bool Write(const tools::Canvas& image, const std::filesystem::path& path,
           PngKind kind = PngKind::Picture) {
  std::filesystem::create_directories(path.parent_path());
  // A key's empty pixels are transparent black, the colour no region is keyed with.
  const bool ok = kind == PngKind::Mask  ? image.WriteMaskPng(path.string())
                  : kind == PngKind::Key ? image.WritePng(path.string(), {0, 0, 0, 0})
                                         : image.WritePng(path.string());
  if (!ok) std::fprintf(stderr, "generate_assets: cannot write %s\n", path.string().c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path assets = argc > 1 ? argv[1] : SCRAPBOOK_SOURCE_ASSETS;
  const tools::Font font((assets / "fonts/DejaVuSans-Bold.ttf").string());

  const std::vector<tools::StickerArt> art = tools::DrawStickers(font);
  bool ok = true;
  for (const tools::StickerArt& sticker : art)
    ok = Write(sticker.image, assets / sticker.file) && ok;

  const tools::Magazine magazine = tools::PlanMagazine(art);
  std::vector<tools::PageArt> pages;
  for (const tools::MagazinePage& page : magazine.pages) {
    pages.push_back(tools::DrawPage(page.layout, font));
    ok = Write(pages.back().image, assets / page.texture) && ok;
    ok = Write(pages.back().mask, assets / page.alpha, PngKind::Mask) && ok;
  }
  std::filesystem::create_directories(assets / "levels");
  ok = tools::WriteLevels(magazine, art, assets.string()) && ok;
  const tools::ColourPickArt colourPick = tools::DrawColourPickPage(font);
  ok = Write(colourPick.page, assets / "colour-pick/page.png") && ok;
  ok = Write(colourPick.key, assets / "colour-pick/key.png", PngKind::Key) && ok;
  ok = Write(tools::DrawContactSheet(art, pages, magazine, font), assets / "preview.png") && ok;
  if (!ok) return 1;

  // What was written must pass the same check the game's command line makes.
  const game::LevelFolderReport report = game::CheckLevelFolder(assets);
  for (const game::LevelProblem& problem : report.problems)
    std::printf("%s\n", problem.Line().c_str());
  if (!report.clean()) return 1;
  std::printf("generate_assets: wrote %zu pictures, %zu pages, %zu levels to %s\n", art.size(),
              pages.size(), report.levelCount, assets.string().c_str());
  return 0;
}
