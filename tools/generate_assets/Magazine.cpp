#include "tools/generate_assets/Magazine.h"

#include <cstdio>

#include "game/core/Level.h"

namespace tools {

namespace {

using game::StickerRef;

// On a page scaled to the scene's page size, the default scale shows a picture at these
// fractions of the page per texture pixel (10 × scale per axis).
constexpr float kPageWidthPerPixel = 10 * 0.2f * 0.0004997007f;
constexpr float kPageHeightPerPixel = 10 * 0.1363265f * 0.0004997007f;

constexpr float kColumnLeft[2] = {24, 264};
constexpr float kColumnWidth = 224;
constexpr float kBodyTop = 114;
constexpr float kBodyBottom = 716;
constexpr float kBlockPad = 7;  // pixels of colour block around a picture
constexpr float kGap = 8;
constexpr float kPhotoHeight = 96;  // pixels, caption included
constexpr float kSideTextMin = 56;  // pixels of spare width worth filling with text

struct PagePlan {
  const char* title;
  const char* kicker;
  std::vector<const char*> headlines;
  uint32_t accent, accent2, paper;
  std::vector<uint32_t> blocks;
  std::vector<StickerRef> pictures;
};

std::vector<PagePlan> Plans() {
  using S = StickerRef;
  return {
      {"SUMMER FUN",
       "HOLIDAYS  -  ISSUE 7  -  SUNNY DAYS",
       {"TRAVEL", "SKY HIGH", "BEACH DAYS", "GO!"},
       0x1e88e5,
       0xff7043,
       0xfffaf0,
       {0xbbdefb, 0xffe0b2, 0xc8e6c9, 0xfff9c4},
       {S::SUN, S::AIRPLANE, S::BALLOON_BLUE, S::CLOUD, S::FUN, S::ICE_CREAM}},
      {"SWEET TREATS",
       "RECIPES  -  PARTY IDEAS  -  DESSERTS",
       {"TASTY", "FRESH", "TOP 10", "BAKE IT"},
       0xec407a,
       0x8e24aa,
       0xfff8f6,
       {0xf8bbd0, 0xffecb3, 0xe1bee7, 0xffccbc},
       {S::STRAWBERRY, S::POPSICLE, S::YUMMY, S::BALLOON_PINK, S::STARS, S::ICE_CREAM}},
      {"GLAM & STYLE",
       "BEAUTY  -  LOOKS  -  COLOUR OF THE YEAR",
       {"GLOW UP", "NEW!", "LOOKS", "TIPS"},
       0x7b1fa2,
       0xd81b60,
       0xfbf7ff,
       {0xe1bee7, 0xf8bbd0, 0xd1c4e9, 0xffe0b2},
       {S::LIPSTICK, S::MIRROR, S::CREAM, S::CROWN, S::BRUSH, S::STARS}},
      {"DREAM BIG",
       "SCIENCE  -  SPORT  -  NATURE",
       {"PLAY", "THINK", "OUTSIDE", "GROW"},
       0x2e7d32,
       0xf57c00,
       0xf9fbf4,
       {0xc8e6c9, 0xffe0b2, 0xb3e5fc, 0xfff9c4},
       {S::BRAIN, S::BASKETBALL, S::LANDSCAPE, S::SUNFLOWER, S::ORNAMENT, S::BALLOON_BLUE, S::SUN}},
  };
}

// Played in this order; each entry cuts the first uncut picture with the id. The first two
// levels are the tutorial's, and each asks for one picture on each of pages 0 to 2, in page
// order: the tutorial shows page 0 alone, then says the next image is on another page.
std::vector<std::vector<int>> Levels() {
  using S = StickerRef;
  const std::vector<std::vector<S>> levels = {
      {S::SUN, S::STRAWBERRY, S::LIPSTICK},
      {S::AIRPLANE, S::POPSICLE, S::BRUSH},
      {S::ICE_CREAM, S::STARS, S::MIRROR, S::BASKETBALL},
      {S::ICE_CREAM, S::CREAM, S::CROWN, S::SUNFLOWER, S::BALLOON_BLUE},
      {S::FUN, S::YUMMY, S::BALLOON_PINK, S::STARS, S::BRAIN, S::SUN},
      {S::CLOUD, S::LANDSCAPE, S::ORNAMENT, S::BALLOON_BLUE},
  };
  std::vector<std::vector<int>> ids;
  for (const auto& level : levels) {
    ids.emplace_back();
    for (const S id : level) ids.back().push_back(static_cast<int>(id));
  }
  return ids;
}

int ArtIndex(const std::vector<StickerArt>& art, StickerRef id) {
  for (size_t i = 0; i < art.size(); ++i) {
    if (art[i].id == static_cast<int>(id)) return static_cast<int>(i);
  }
  std::fprintf(stderr, "generate_assets: no art for id %d\n", static_cast<int>(id));
  std::exit(1);
}

// Stacks a column top to bottom: text modules and picture blocks in turn, the spare height
// shared among the text modules. A picture narrower than the column sits to one side with
// text lines beside it; the column with room to spare also gets a framed photo.
void LayColumn(MagazinePage& page, const std::vector<StickerArt>& art,
               const std::vector<int>& column, int side, bool b_photo, Lcg& random) {
  const float left = kColumnLeft[side];
  float used = b_photo ? kPhotoHeight + kGap : 0;
  for (const int a : column) {
    used += art[a].image.height() * kPageHeightPerPixel * kPageHeight + 2 * kBlockPad;
  }
  const size_t textCount = column.size() + (side == 0 ? 1 : 0);
  const float spare = kBodyBottom - kBodyTop - used - kGap * (column.size() + textCount - 1);
  if (spare < 0) {
    std::fprintf(stderr, "generate_assets: the pictures of \"%s\" do not fit a column\n",
                 page.layout.title.c_str());
    std::exit(1);
  }
  const float textHeight = spare / textCount;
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
    const float w = art[a].image.width() * kPageWidthPerPixel * kPageWidth;
    const float h = art[a].image.height() * kPageHeightPerPixel * kPageHeight;
    const float slack = kColumnWidth - w - 2 * kBlockPad;
    const bool toLeft = (i + side) % 2 == 0;
    float x = left + kBlockPad + slack * random.Range(0.25f, 0.75f);
    if (slack >= kSideTextMin) {
      x = toLeft ? left + kBlockPad : left + kColumnWidth - kBlockPad - w;
      const float textLeft = toLeft ? x + w + kBlockPad + kGap : left;
      page.layout.sideTexts.push_back({textLeft, y + 4, slack - kGap, h + 2 * kBlockPad - 4});
    }
    const PageRect rect{x, y + kBlockPad, w, h};
    page.layout.pictureBlocks.push_back(
        {rect.x - kBlockPad, rect.y - kBlockPad, w + 2 * kBlockPad, h + 2 * kBlockPad});
    const float cx = rect.x + w / 2, cy = rect.y + h / 2;
    page.pictures.push_back({a, cx / kPageWidth - 0.5f, 0.5f - cy / kPageHeight, rect});
    y += h + 2 * kBlockPad + kGap;
    text();
  }
  if (b_photo && side == 0) photo();
}

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  return std::string(text) == "-0.0000" ? "0.0000" : text;
}

}  // namespace

Magazine PlanMagazine(const std::vector<StickerArt>& art) {
  Magazine magazine;
  const std::vector<PagePlan> plans = Plans();
  for (size_t p = 0; p < plans.size(); ++p) {
    const PagePlan& plan = plans[p];
    MagazinePage page;
    page.texture = "pages/page" + std::to_string(p + 1) + ".png";
    page.alpha = "pages/page" + std::to_string(p + 1) + "_alpha.png";
    PageLayout& layout = page.layout;
    layout.title = plan.title;
    layout.kicker = plan.kicker;
    layout.headlines.assign(plan.headlines.begin(), plan.headlines.end());
    layout.accent = Hex(plan.accent);
    layout.accent2 = Hex(plan.accent2);
    layout.paper = Hex(plan.paper);
    for (const uint32_t block : plan.blocks) layout.blockColours.push_back(Hex(block));
    layout.number = 12 + static_cast<int>(p);
    layout.b_tornLeft = p % 2 == 0;
    layout.seed = 101 + static_cast<uint32_t>(p) * 17;

    // Alternate the pictures between the columns, taller column last.
    std::vector<int> columns[2];
    float heights[2] = {0, 0};
    for (const StickerRef id : plan.pictures) {
      const int a = ArtIndex(art, id);
      const int side = heights[0] <= heights[1] ? 0 : 1;
      columns[side].push_back(a);
      heights[side] += art[a].image.height();
    }
    Lcg random(layout.seed);
    const int photoSide = heights[0] <= heights[1] ? 0 : 1;
    LayColumn(page, art, columns[0], 0, photoSide == 0, random);
    LayColumn(page, art, columns[1], 1, photoSide == 1, random);
    // Keep the JSON in the plan's order, which is the order a lookup by id searches.
    std::vector<PlacedPicture> ordered;
    for (const StickerRef id : plan.pictures) {
      for (const PlacedPicture& placed : page.pictures) {
        if (art[placed.art].id == static_cast<int>(id)) ordered.push_back(placed);
      }
    }
    page.pictures = std::move(ordered);
    magazine.pages.push_back(std::move(page));
  }
  magazine.levels = Levels();
  return magazine;
}

std::vector<std::pair<std::string, std::string>> LevelFiles(const Magazine& magazine,
                                                            const std::vector<StickerArt>& art) {
  std::string pages;
  for (size_t p = 0; p < magazine.pages.size(); ++p) {
    const MagazinePage& page = magazine.pages[p];
    pages += "    {\n      \"pageTexture\": \"" + page.texture + "\",\n      \"pageAlpha\": \"" +
             page.alpha + "\",\n      \"stickers\": [\n";
    for (size_t i = 0; i < page.pictures.size(); ++i) {
      const PlacedPicture& placed = page.pictures[i];
      pages += "        {\"id\": " + std::to_string(art[placed.art].id) + ", \"sticker\": \"" +
               art[placed.art].file + "\", \"stickerPosition\": [" + Number(placed.x) + ", " +
               Number(placed.y) + ", -0.0100], \"stickerScale\": [0, 0, 0]}" +
               (i + 1 < page.pictures.size() ? ",\n" : "\n");
    }
    pages += std::string("      ]\n    }") + (p + 1 < magazine.pages.size() ? ",\n" : "\n");
  }

  std::vector<std::pair<std::string, std::string>> files;
  std::string index = "{\n  \"formatVersion\": 1,\n  \"levels\": [\n";
  for (size_t l = 0; l < magazine.levels.size(); ++l) {
    const std::string name = "levels/level" + std::to_string(l + 1) + ".json";
    index += "    \"" + name + "\"" + (l + 1 < magazine.levels.size() ? ",\n" : "\n");
    std::string requests;
    for (size_t i = 0; i < magazine.levels[l].size(); ++i) {
      requests += (i > 0 ? ", " : "") + std::to_string(magazine.levels[l][i]);
    }
    files.emplace_back(name, "{\n  \"formatVersion\": 1,\n  \"pages\": [\n" + pages +
                                 "  ],\n  \"stickersOnLevel\": [" + requests + "]\n}\n");
  }
  index += "  ]\n}\n";
  files.emplace_back("levels/index.json", index);
  return files;
}

}  // namespace tools
