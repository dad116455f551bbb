#include "tools/generate_assets/Magazine.h"

#include <cstdio>
#include <cstdlib>

#include "game/core/Level.h"
#include "game/core/LevelFileText.h"
#include "tools/authoring/PictureBlock.h"

namespace tools {

namespace {

// On a page scaled to the scene's page size, the default scale shows a picture at these
// fractions of the page per texture pixel (10 × scale per axis).
constexpr float kPageWidthPerPixel = 10 * 0.2f * 0.0004997007f;
// Multiplied by the page size, both factors give about 0.512 page pixels per texture pixel, so
// pictures keep their proportions: 400 texture pixels cover about 205 on either axis.
constexpr float kPageHeightPerPixel = 10 * 0.1363265f * 0.0004997007f;

constexpr float kColumnLeft[2] = {24, 264};
constexpr float kColumnWidth = 224;
constexpr float kBodyTop = 114;
constexpr float kBodyBottom = 716;
constexpr float kGap = 8;
constexpr float kPhotoHeight = 96;  // pixels, caption included
constexpr float kSideTextMin = 56;  // pixels of spare width worth filling with text

// The art of the picture named `name`; -1 (and a line) when the plan names a picture it has
// no art for.
int ArtIndex(const std::vector<StickerArt>& art, const game::PictureNames& names,
             const std::string& name) {
  const std::optional<int> id = names.Id(name);
  for (size_t i = 0; id && i < art.size(); ++i) {
    if (art[i].id == *id) return static_cast<int>(i);
  }
  std::fprintf(stderr, "generate_assets: %s: no picture is named %s\n", kPlanFile, name.c_str());
  return -1;
}

Rgba Colour(const std::string& hex) {
  return Hex(static_cast<uint32_t>(std::strtoul(hex.c_str() + (hex.empty() ? 0 : 1), nullptr, 16)));
}

// Stacks a column top to bottom: text modules and picture blocks in turn, the spare height
// shared among the text modules. A picture narrower than the column sits to one side with
// text lines beside it; the column with room to spare also gets a framed photo.
void LayColumn(MagazinePage& page, const std::vector<StickerArt>& art,
               const std::vector<int>& column, int side, bool b_photo, Lcg& random) {
  const float left = kColumnLeft[side];
  float used = b_photo ? kPhotoHeight + kGap : 0;
  for (const int a : column) {
    used += static_cast<float>(art[a].image.height()) * kPageHeightPerPixel * kPageHeight +
            2 * kBlockPad;
  }
  const size_t textCount = column.size() + (side == 0 ? 1 : 0);
  // A gap between each two modules: none in a column with no pictures and no text.
  const size_t modules = column.size() + textCount;
  const float spare =
      kBodyBottom - kBodyTop - used - kGap * static_cast<float>(modules > 0 ? modules - 1 : 0);
  if (spare < 0) {
    std::fprintf(stderr, "generate_assets: the pictures of \"%s\" do not fit a column\n",
                 page.layout.title.c_str());
    std::exit(1);
  }
  const float textHeight = spare / static_cast<float>(textCount);
  float y = kBodyTop;
  auto text = [&]() {
    if (textHeight >= 14) page.layout.textModules.push_back({left, y, kColumnWidth, textHeight});
    y += textHeight + kGap;
  };
  auto photo = [&]() {
    page.layout.photos.push_back({left + 10, y, kColumnWidth - 20, kPhotoHeight - 16});
    y += kPhotoHeight + kGap;
  };
  if (side == 0) text();
  if (b_photo && side == 1) photo();
  for (size_t i = 0; i < column.size(); ++i) {
    const int a = column[i];
    const float w = static_cast<float>(art[a].image.width()) * kPageWidthPerPixel * kPageWidth;
    const float h = static_cast<float>(art[a].image.height()) * kPageHeightPerPixel * kPageHeight;
    const float slack = kColumnWidth - w - 2 * kBlockPad;
    const bool toLeft = (i + side) % 2 == 0;
    float x = left + kBlockPad + slack * random.Range(0.25f, 0.75f);
    if (slack >= kSideTextMin) {
      x = toLeft ? left + kBlockPad : left + kColumnWidth - kBlockPad - w;
      const float textLeft = toLeft ? x + w + kBlockPad + kGap : left;
      page.layout.sideTexts.push_back({textLeft, y + 4, slack - kGap, h + 2 * kBlockPad - 4});
    }
    const PageRect rect{x, y + kBlockPad, w, h};
    page.layout.pictureBlocks.push_back(BlockAround(rect));
    const float cx = rect.x + w / 2, cy = rect.y + h / 2;
    page.pictures.push_back({a, cx / kPageWidth - 0.5f, 0.5f - cy / kPageHeight, rect, {}});
    y += h + 2 * kBlockPad + kGap;
    text();
  }
  if (b_photo && side == 0) photo();
}

}  // namespace

std::optional<Magazine> PlanMagazine(const MagazinePlan& plan, const std::vector<StickerArt>& art) {
  Magazine magazine;
  bool ok = true;
  for (size_t p = 0; p < plan.pages.size(); ++p) {
    const PagePlan& pagePlan = plan.pages[p];
    MagazinePage page;
    page.texture = "pages/page" + std::to_string(p + 1) + ".png";
    page.alpha = "pages/page" + std::to_string(p + 1) + "_alpha.png";
    PageLayout& layout = page.layout;
    layout.title = pagePlan.title;
    layout.kicker = pagePlan.kicker;
    layout.headlines = pagePlan.headlines;
    layout.accent = Colour(pagePlan.accent);
    layout.accent2 = Colour(pagePlan.accent2);
    layout.paper = Colour(pagePlan.paper);
    for (const std::string& block : pagePlan.blocks) layout.blockColours.push_back(Colour(block));
    layout.number = 12 + static_cast<int>(p);
    layout.b_tornLeft = p % 2 == 0;
    layout.seed = 101 + static_cast<uint32_t>(p) * 17;

    // Alternate the pictures between the columns, taller column last.
    std::vector<int> columns[2];
    std::vector<int> order;
    float heights[2] = {0, 0};
    for (const std::string& name : pagePlan.pictures) {
      const int a = ArtIndex(art, plan.names, name);
      if (a < 0) {
        ok = false;
        continue;
      }
      order.push_back(a);
      const int side = heights[0] <= heights[1] ? 0 : 1;
      columns[side].push_back(a);
      heights[side] += static_cast<float>(art[a].image.height());
    }
    Lcg random(layout.seed);
    const int photoSide = heights[0] <= heights[1] ? 0 : 1;
    LayColumn(page, art, columns[0], 0, photoSide == 0, random);
    LayColumn(page, art, columns[1], 1, photoSide == 1, random);
    // Keep the JSON in the plan's order, which is the order a lookup by id searches.
    std::vector<PlacedPicture> ordered;
    for (const int a : order) {
      for (const PlacedPicture& placed : page.pictures) {
        if (placed.art == a) ordered.push_back(placed);
      }
    }
    page.pictures = std::move(ordered);
    // Pictures an author placed, where they put them, after the laid-out ones.
    for (const PlacedPlan& placed : pagePlan.placed) {
      const int a = ArtIndex(art, plan.names, placed.name);
      if (a < 0) {
        ok = false;
        continue;
      }
      const Canvas& image = art[a].image;
      const engine::Vector3 scale = placed.width > 0
                                        ? ScaleForWidth(placed.width, image.width(), image.height())
                                        : engine::Vector3{};
      const PageRect rect = PictureOnPage({placed.x, placed.y, -0.01f}, scale, image.width(),
                                          image.height(), kPageWidth, kPageHeight);
      page.layout.placedBlocks.push_back(BlockAround(rect));
      page.pictures.push_back({a, placed.x, placed.y, rect, scale});
    }
    magazine.pages.push_back(std::move(page));
  }
  for (const std::vector<std::string>& level : plan.levels) {
    magazine.levels.emplace_back();
    for (const std::string& name : level) {
      if (const auto id = plan.names.Id(name)) {
        magazine.levels.back().push_back(*id);
      } else {
        std::fprintf(stderr,
                     "generate_assets: %s: a level asks for %s, which no picture is named\n",
                     kPlanFile, name.c_str());
        ok = false;
      }
    }
  }
  if (!ok) return std::nullopt;
  return magazine;
}

std::vector<std::pair<std::string, std::string>> LevelFiles(const Magazine& magazine,
                                                            const std::vector<StickerArt>& art) {
  std::vector<game::LevelFilePage> pages;
  for (const MagazinePage& page : magazine.pages) {
    pages.push_back({page.texture, page.alpha, {}});
    for (const PlacedPicture& placed : page.pictures)
      pages.back().stickers.push_back(
          {art[placed.art].id, art[placed.art].file, {placed.x, placed.y, -0.01f}, placed.scale});
  }
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> names;
  for (size_t l = 0; l < magazine.levels.size(); ++l) {
    names.push_back("levels/level" + std::to_string(l + 1) + ".json");
    files.emplace_back(names.back(), game::LevelFileText(pages, magazine.levels[l]));
  }
  files.emplace_back("levels/index.json", game::LevelIndexText(names));
  return files;
}

}  // namespace tools
