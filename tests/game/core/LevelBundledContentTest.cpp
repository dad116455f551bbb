// What the bundled magazine promises its players: every picture id on the built pages, pictures
// that fit their pages without covering one another, levels of 3 to 6 cut-outs that send the
// player to at least two pages, and tutorial levels that read true.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/assets/TextureCache.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelLoader.h"
#include "game/core/LevelSequenceCheck.h"

namespace game {
namespace {

class BundledContent : public ::testing::Test {
 protected:
  void SetUp() override {
    catalog = LevelLoader(BundledAssetsFolder(), textures).LoadCatalog();
    ASSERT_TRUE(catalog.ok());
    ASSERT_FALSE(catalog.levels.empty());
  }
  const Level& magazine() const { return catalog.levels.front().level; }

  engine::TextureCache textures;
  LevelCatalog catalog;
};

// A picture's footprint on its page, in page units (the page is 1 × 1).
struct Footprint {
  float left, right, bottom, top;
};

Footprint FootprintOf(const StickerInfo& info) {
  const engine::Vector3 scale = info.EffectiveScale();
  const float w = 10 * scale.x, h = 10 * scale.z;
  return {info.stickerPosition.x - w / 2, info.stickerPosition.x + w / 2,
          info.stickerPosition.y - h / 2, info.stickerPosition.y + h / 2};
}

TEST_F(BundledContent, MagazineCarriesEveryPictureOnItsPages) {
  EXPECT_GE(magazine().pages.size(), 4u);
  std::set<int> ids;
  size_t pictures = 0;
  for (const Page& page : magazine().pages) {
    EXPECT_EQ(page.pageTexture->width(), 512);
    EXPECT_EQ(page.pageTexture->height(), 752);
    // The mask may be smaller than the page, but covers it: opaque inside, clear at the corners.
    const engine::Texture2D& mask = *page.pageAlpha;
    EXPECT_EQ(mask.width() * 752, mask.height() * 512);
    EXPECT_EQ(mask.GetPixel(mask.width() / 2, mask.height() / 2).a, 1.0f);
    EXPECT_EQ(mask.GetPixel(mask.width() / 2, mask.height() / 2).r, 1.0f);
    EXPECT_EQ(mask.GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(mask.GetPixel(mask.width() - 1, mask.height() - 1).a, 0.0f);
    for (const StickerInfo& info : page.stickers) {
      ids.insert(info.id);
      ++pictures;
      EXPECT_GE(info.sticker->width(), 160);
      EXPECT_LE(info.sticker->width(), 360);
      EXPECT_FLOAT_EQ(info.stickerPosition.z, -0.01f);
      // A cut-out sticker, not a rectangle: clear all round its edge, so no outline is cut off.
      const engine::Texture2D& image = *info.sticker;
      float edge = 0;
      for (int x = 0; x < image.width(); ++x) {
        edge = std::max({edge, image.GetPixel(x, 0).a, image.GetPixel(x, image.height() - 1).a});
      }
      for (int y = 0; y < image.height(); ++y) {
        edge = std::max({edge, image.GetPixel(0, y).a, image.GetPixel(image.width() - 1, y).a});
      }
      EXPECT_EQ(edge, 0.0f) << image.name();
    }
  }
  EXPECT_GE(pictures, 24u);
  EXPECT_EQ(ids.size(), static_cast<size_t>(kStickerRefCount));
  EXPECT_EQ(*ids.begin(), 0);
  EXPECT_EQ(*ids.rbegin(), kStickerRefCount - 1);
}

TEST_F(BundledContent, PicturesStayOnTheirPageWithoutCoveringEachOther) {
  for (size_t p = 0; p < magazine().pages.size(); ++p) {
    const auto& stickers = magazine().pages[p].stickers;
    for (size_t i = 0; i < stickers.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(p) + " picture " + std::to_string(i));
      const Footprint a = FootprintOf(stickers[i]);
      EXPECT_GE(a.left, -0.5f);
      EXPECT_LE(a.right, 0.5f);
      EXPECT_GE(a.bottom, -0.5f);
      EXPECT_LE(a.top, 0.5f);
      for (size_t j = i + 1; j < stickers.size(); ++j) {
        const Footprint b = FootprintOf(stickers[j]);
        const float overlapW =
            std::max(0.0f, std::min(a.right, b.right) - std::max(a.left, b.left));
        const float overlapH =
            std::max(0.0f, std::min(a.top, b.top) - std::max(a.bottom, b.bottom));
        const float smaller = std::min((a.right - a.left) * (a.top - a.bottom),
                                       (b.right - b.left) * (b.top - b.bottom));
        EXPECT_LT(overlapW * overlapH, 0.05f * smaller) << "overlaps picture " << j;
      }
    }
  }
}

// Plays the sequence as the check simulates it, and looks at where each level sends the player.
TEST_F(BundledContent, LevelsAskFor3To6PicturesOverAtLeastTwoPages) {
  EXPECT_GE(catalog.levels.size(), 5u);
  EXPECT_TRUE(CheckLevelSequence(catalog.levels).empty());
  std::set<std::pair<size_t, size_t>> cut;
  for (const LoadedLevel& loaded : catalog.levels) {
    SCOPED_TRACE(loaded.file);
    const auto& requests = loaded.level.stickersOnLevel;
    EXPECT_GE(requests.size(), 3u);
    EXPECT_LE(requests.size(), 6u);
    std::set<size_t> pages;
    for (const int id : requests) {
      bool found = false;
      for (size_t p = 0; p < magazine().pages.size() && !found; ++p) {
        const auto& stickers = magazine().pages[p].stickers;
        for (size_t s = 0; s < stickers.size() && !found; ++s) {
          if (stickers[s].id == id && cut.insert({p, s}).second) {
            pages.insert(p);
            found = true;
          }
        }
      }
      EXPECT_TRUE(found) << "id " << id;
    }
    EXPECT_GE(pages.size(), 2u);
  }
}

// The first two levels are the tutorial's: one picture on page 0, then one on each later page.
TEST_F(BundledContent, TheTutorialLevelsAskForOnePicturePerPageFromPageZeroOn) {
  for (const LevelProblem& problem : CheckTutorialLevels(catalog.levels))
    ADD_FAILURE() << problem.Line();
}

}  // namespace
}  // namespace game
