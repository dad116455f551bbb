// What the bundled magazine promises its players: every picture id on pages of the art's size,
// and nothing `levels check` would say of a folder, not even a warning (pictures that fit their
// pages without covering one another, clear at their edges and named after their ids, levels
// of 3 to 6 cut-outs that send the player to at least two pages, tutorial levels a new player
// is led through).
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/TextureCache.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelLoader.h"

namespace game {
namespace {

class BundledContentTest : public ::testing::Test {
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

TEST_F(BundledContentTest, MagazineCarriesEveryPictureOnItsPages) {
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
    }
  }
  EXPECT_GE(pictures, 24u);
  EXPECT_EQ(ids.size(), static_cast<size_t>(kStickerRefCount));
  EXPECT_EQ(*ids.begin(), 0);
  EXPECT_EQ(*ids.rbegin(), kStickerRefCount - 1);
}

TEST_F(BundledContentTest, TheCheckHasNothingToSayOfIt) {
  EXPECT_GE(catalog.levels.size(), 5u);
  for (const LevelProblem& problem : catalog.problems) ADD_FAILURE() << problem.Line();
}

}  // namespace
}  // namespace game
