/*
 * Draws a level folder as one PNG, in pixels with y growing downwards. PreviewLevels loads the
 * catalog and stops on a problem, then works out the sheet's height from the counts of pages and
 * levels, since the canvas is made once at full size. The pages are drawn first, each on a canvas
 * of its own, then one row per level. The file is written last, so a folder that fails to load
 * leaves an earlier sheet as it was.
 */
#include "app/LevelsPreview.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "engine/assets/TextureCache.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelFolderCheck.h"
#include "game/core/LevelLoader.h"
#include "game/core/LevelSequenceCheck.h"
#include "tools/authoring/Lettering.h"
#include "tools/authoring/PictureBlock.h"

namespace {

namespace fs = std::filesystem;
using tools::Canvas;
using tools::Hex;
using tools::Rgba;
using tools::V2;

// [The sheet's layout, in pixels]
constexpr int kWidth = 1400;
constexpr float kMargin = 30;
constexpr float kGap = 24;
constexpr float kMaxPageWidth = 320;
constexpr float kPageAspect = 4.76f / 7;  // a page of the scene is this much as wide as tall
constexpr float kTitleHeight = 70;
constexpr float kPageLabel = 34;
constexpr float kRowHeight = 88;
constexpr float kThumb = 52;
constexpr float kRequestWidth = 160;

const Rgba kPaper = Hex(0xf3eff8);
const Rgba kInk = Hex(0x3b3450);
const Rgba kSoftInk = Hex(0x7a7290);
const Rgba kOutline = Hex(0xe53935);
const Rgba kLabel = Hex(0xffffff, 0.88f);

// `text` in the font, its ink's left edge at x and its baseline near y (cap height `size`).
void Text(Canvas& sheet, const tools::Font& font, const std::string& text, float x, float y,
          float size, Rgba colour, bool b_centred = false) {
  // Set at the origin to measure it, then moved as a whole. A word from 1 to 21 centred on x 100
  // moves by 100 - 11 = 89; set from the left at x 40 it moves by 39.
  tools::SetWord word = font.Set(text, {0, 0}, size);
  const float dx = b_centred ? x - (word.left + word.right) / 2 : x - word.left;
  const float dy = y - word.bottom;
  // The box handed to FillWithin: the casts cut the fraction off, so the right and lower sides get
  // one pixel more than the others. Ink from 10.4 to 50.7 gives 8 to 53.
  const int x0 = static_cast<int>(word.left + dx) - 2, x1 = static_cast<int>(word.right + dx) + 3;
  const int y0 = static_cast<int>(word.top + dy) - 2, y1 = static_cast<int>(word.bottom + dy) + 3;
  for (const tools::Sdf& letter : word.letters)
    sheet.FillWithin(tools::Moved(letter, {dx, dy}), tools::Solid(colour), x0, y0, x1, y1);
}

float TextWidth(const tools::Font& font, const std::string& text, float size) {
  const tools::SetWord word = font.Set(text, {0, 0}, size);
  return word.right - word.left;
}

void Rect(Canvas& sheet, float x, float y, float w, float h, Rgba colour, float radius = 0) {
  sheet.FillWithin(tools::Box({x + w / 2, y + h / 2}, w / 2, h / 2, radius), tools::Solid(colour),
                   static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(x + w) + 2,
                   static_cast<int>(y + h) + 2);
}

void Outline(Canvas& sheet, const tools::PageRect& r, Rgba colour) {
  sheet.FillWithin(
      tools::Outline(tools::Box({r.x + r.w / 2, r.y + r.h / 2}, r.w / 2, r.h / 2), 1.2f),
      tools::Solid(colour), static_cast<int>(r.x) - 3, static_cast<int>(r.y) - 3,
      static_cast<int>(r.x + r.w) + 4, static_cast<int>(r.y + r.h) + 4);
}

// A page as the magazine shows it, w × h pixels: its texture cut by its mask, its pictures in
// place, each outlined and labelled.
Canvas DrawPage(const game::Page& page, const game::PictureNames& names, const tools::Font& font,
                int w, int h) {
  Canvas shown(w, h);
  shown.DrawStretched(Canvas::FromTexture(*page.pageTexture), 0, 0, static_cast<float>(w),
                      static_cast<float>(h));
  // Masked before the pictures go on, so that the mask cuts the page alone and a picture lying
  // over a cut-away part still shows.
  shown.MaskBy(Canvas::FromTexture(*page.pageAlpha));
  std::vector<tools::PageRect> rects;
  for (const game::StickerInfo& info : page.stickers) {
    // Measured against w and h, not the texture's size, so the rectangles are in pixels of this
    // canvas.
    rects.push_back(tools::PictureOnPage(info.stickerPosition, info.stickerScale,
                                         info.sticker->width(), info.sticker->height(), w, h));
    const tools::PageRect& r = rects.back();
    shown.DrawStretched(Canvas::FromTexture(*info.sticker), r.x, r.y, r.w, r.h);
  }
  // A second pass, so that no picture covers the outline or label of one before it.
  for (size_t i = 0; i < page.stickers.size(); ++i) {
    const tools::PageRect& r = rects[i];
    Outline(shown, r, kOutline);
    const int id = page.stickers[i].id;
    const std::string label = std::to_string(id) + " " + names.Name(id).value_or("?");
    const float labelW = TextWidth(font, label, 9) + 8;
    // Keeps the label on the page: on a page 320 wide, a label 60 wide at 300 moves to 260. The
    // inner max holds the upper bound at 0 or more for a label wider than the page, as std::clamp
    // needs its bounds in order.
    const float x = std::clamp(r.x, 0.0f, std::max(0.0f, static_cast<float>(w) - labelW));
    Rect(shown, x, r.y + r.h - 16, labelW, 16, kLabel, 3);
    Text(shown, font, label, x + 4, r.y + r.h - 4, 9, kInk);
  }
  return shown;
}

// The sheet's pixels, or nothing after printing the levels' problems.
bool Write(const fs::path& out, const std::string& png) {
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << png;
  file.close();
  if (!file) std::fprintf(stderr, "scrapbook: %s cannot be written\n", out.string().c_str());
  return static_cast<bool>(file) && !png.empty();
}

// Ascending, as the set is ordered: pages 2 and 0 give "0, 2", and no pages an empty text.
std::string PageList(const std::set<int>& pages) {
  std::string text;
  for (int p : pages) text += (text.empty() ? "" : ", ") + std::to_string(p);
  return text;
}

}  // namespace

int PreviewLevels(const fs::path& folder, const fs::path& out) {
  if (auto problem = game::AssetsFolderProblem(folder)) {
    std::fprintf(stderr, "scrapbook: %s: %s\n", folder.string().c_str(), problem->c_str());
    return 2;
  }
  engine::TextureCache textures;
  const game::LevelCatalog catalog = game::LevelLoader(folder, textures).LoadCatalog();
  for (const game::LevelProblem& problem : catalog.problems)
    std::fprintf(stderr, "%s\n", problem.Line().c_str());
  if (!catalog.ok() || catalog.levels.empty()) return 1;
  const tools::Font font((game::BundledAssetsFolder() / "fonts/DejaVuSans-Bold.ttf").string());

  const std::vector<game::Page>& pages = catalog.levels.front().level.pages;
  const float n = static_cast<float>(pages.size());
  // The pages share the width left by the margins and gaps, up to kMaxPageWidth: 3 pages could
  // have 430 each and get 320, while 6 get (1400 - 60 - 120) / 6 = 203, and are then 299 high.
  const float pageW = std::min(kMaxPageWidth, (kWidth - 2 * kMargin - (n - 1) * kGap) / n);
  const float pageH = pageW / kPageAspect;
  // Stacked from the top: 3 pages, about 470 high, and 10 levels put the rows at 100 + 470 + 34 +
  // 24 = 628, and the sheet ends at 628 + 880 + 30 = 1538.
  const float pagesTop = kMargin + kTitleHeight;
  const float levelsTop = pagesTop + pageH + kPageLabel + kGap;
  const float height = levelsTop + static_cast<float>(catalog.levels.size()) * kRowHeight + kMargin;
  Canvas sheet(kWidth, static_cast<int>(height));
  Rect(sheet, 0, 0, kWidth, height, kPaper);
  Text(sheet, font, "LEVELS OF " + fs::absolute(folder).lexically_normal().filename().string(),
       kMargin, kMargin + 26, 22, kInk);
  Text(sheet, font,
       std::to_string(catalog.levels.size()) + " levels, " + std::to_string(pages.size()) +
           " pages built from " + catalog.levels.front().file,
       kMargin, kMargin + 52, 11, kSoftInk);

  for (size_t p = 0; p < pages.size(); ++p) {
    const float x = kMargin + static_cast<float>(p) * (pageW + kGap);
    sheet.Draw(
        DrawPage(pages[p], catalog.names, font, static_cast<int>(pageW), static_cast<int>(pageH)),
        x, pagesTop, 1);
    Text(sheet, font, "PAGE " + std::to_string(p), x + pageW / 2, pagesTop + pageH + 24, 11, kInk,
         true);
  }

  // The image of a request, as the HUD shows it: the first picture with its id on the level's
  // own pages.
  auto imageOf = [](const game::Level& level, int id) -> engine::TexturePtr {
    for (const game::Page& page : level.pages)
      for (const game::StickerInfo& info : page.stickers)
        if (info.id == id) return info.sticker;
    return nullptr;
  };
  // Indexed as catalog.levels and then as stickersOnLevel; a negative page means that no picture
  // was left to cut.
  const std::vector<std::vector<int>> cutFrom = game::PagesCutFrom(catalog.levels);
  for (size_t l = 0; l < catalog.levels.size(); ++l) {
    const game::LoadedLevel& loaded = catalog.levels[l];
    const float top = levelsTop + static_cast<float>(l) * kRowHeight;
    Rect(sheet, kMargin, top, kWidth - 2 * kMargin, kRowHeight - 8, Hex(0xffffff, 0.7f), 8);
    Text(sheet, font, "LEVEL " + std::to_string(l + 1), kMargin + 12, top + 26, 13, kInk);
    Text(sheet, font, loaded.file, kMargin + 12, top + 48, 9, kSoftInk);
    std::set<int> visited;
    const std::vector<int>& requests = loaded.level.stickersOnLevel;
    for (size_t i = 0; i < requests.size(); ++i) {
      const float x = kMargin + 190 + static_cast<float>(i) * kRequestWidth;
      if (const engine::TexturePtr image = imageOf(loaded.level, requests[i])) {
        // The smaller ratio fits both sides: an image of 200 by 100 gets 0.26 and is drawn 52 by
        // 26, 13 pixels down in the thumbnail's square.
        const float fit = std::min(kThumb / static_cast<float>(image->width()),
                                   kThumb / static_cast<float>(image->height()));
        sheet.Draw(Canvas::FromTexture(*image), x,
                   top + 4 + (kThumb - static_cast<float>(image->height()) * fit) / 2, fit);
      }
      const int page = cutFrom[l][i];
      // A request with none left adds no page, so it does not count in the swipes below.
      if (page >= 0) visited.insert(page);
      Text(sheet, font, catalog.names.Name(requests[i]).value_or(std::to_string(requests[i])),
           x + kThumb + 6, top + 28, 9, kInk);
      Text(sheet, font, page >= 0 ? "page " + std::to_string(page) : "none left", x + kThumb + 6,
           top + 46, 9, kSoftInk);
    }
    // From page 0, one swipe a page: the farthest page is the swipes it takes.
    const int swipes = visited.empty() ? 0 : *visited.rbegin();
    // Pages 1 and 3 take 3 swipes, as the way to 3 passes 1; page 0 alone, or no page, takes none.
    Text(sheet, font,
         "pages " + PageList(visited) + ": " + std::to_string(swipes) +
             (swipes == 1 ? " swipe" : " swipes"),
         kMargin + 12, top + 70, 9, kOutline);
  }
  if (!Write(out, sheet.EncodePng())) return 1;
  std::printf("levels preview: %zu levels, %zu pages: %s\n", catalog.levels.size(), pages.size(),
              out.string().c_str());
  return 0;
}
