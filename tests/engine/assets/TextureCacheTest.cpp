/*
 * Checks that the cache hands out one shared texture per file, keeps within a byte budget, counts
 * a refused file once, and offers for release only textures that every loader wants drawn in one
 * form. Each test writes small PNGs into its own folder, loads them through the cache and compares
 * texture pointers, counts or bytes. The loads come before any walk over the drawn-only textures,
 * because what the walk visits depends on all the uses asked for so far.
 */
#include "engine/assets/TextureCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/assets/PngTestFiles.h"

namespace engine {
namespace {

using testing::SolidPng;
using testing::TempFolder;
using testing::WriteBytes;

TEST(TextureCache, DecodesEachFileOnceAndSharesIt) {
  TempFolder folder;
  WriteBytes(folder.path() / "a.png", SolidPng(3, 2));
  // Same content as a.png, so the different texture expected for it shows that the cache goes by
  // file and not by content.
  WriteBytes(folder.path() / "b.png", SolidPng(3, 2));
  std::filesystem::create_symlink(folder.path() / "a.png", folder.path() / "link.png");
  TextureCache cache;
  const TextureLoad first = cache.Load(folder.path() / "a.png");
  ASSERT_TRUE(first.ok()) << first.Message();
  EXPECT_EQ(cache.Load(folder.path() / "a.png").texture, first.texture);
  // This spelling and the symbolic link below both lead to a.png, so the cache must bring them to
  // one key; comparing the path text would decode the file again.
  EXPECT_EQ(cache.Load(folder.path() / "." / "a.png").texture, first.texture);
  EXPECT_EQ(cache.Load(folder.path() / "link.png").texture, first.texture);
  const TextureLoad other = cache.Load(folder.path() / "b.png");
  ASSERT_TRUE(other.ok());
  EXPECT_NE(other.texture, first.texture);
  EXPECT_EQ(cache.size(), 2u);
}

TEST(TextureCache, KeepsItsTexturesWithinTheBudgetAndCountsAFileNamedTwiceOnce) {
  TempFolder folder;
  for (const char* name : {"a.png", "b.png", "c.png"})
    WriteBytes(folder.path() / name, SolidPng(4, 4));
  // A 4 × 4 picture takes 64 bytes, so 128 bytes hold exactly two. The third is refused for the
  // budget and leaves the decoded total at 128.
  TextureCache cache(2 * 4 * 4 * 4);
  EXPECT_TRUE(cache.Load(folder.path() / "a.png").ok());
  EXPECT_TRUE(cache.Load(folder.path() / "a.png").ok()) << "already decoded: costs nothing more";
  EXPECT_TRUE(cache.Load(folder.path() / "b.png").ok());
  const TextureLoad third = cache.Load(folder.path() / "c.png");
  EXPECT_FALSE(third.ok());
  EXPECT_TRUE(third.b_overBudget);
  EXPECT_EQ(cache.decodedBytes(), 2u * 4 * 4 * 4);
  EXPECT_EQ(TextureCache().budgetBytes(), size_t{256} << 20);
}

TEST(TextureCache, ReportsARefusedFileEachTimeUnderTheNameAskedFor) {
  TempFolder folder;
  TextureCache cache;
  const TextureLoad first = cache.Load(folder.path() / "gone.png");
  const TextureLoad again = cache.Load(folder.path() / "." / "gone.png");
  EXPECT_FALSE(first.ok());
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(again.problem, first.problem);
  // The problem is the same for both calls but the file is the path of this call, so a stored
  // refusal cannot be returned with the first caller's spelling. Both spellings share one entry.
  EXPECT_EQ(again.file, (folder.path() / "." / "gone.png").string());
  EXPECT_EQ(cache.size(), 1u);
}

// Only what every loader asks to draw alone is handed over to have its pixels freed.
TEST(TextureCache, ATextureIsOnlyDrawnWhenEveryLoaderAsksForOneDrawingOfIt) {
  // The uses passed to Load for one file, in order, and whether the walk should then hand that
  // texture over.
  struct Case {
    std::vector<TextureUse> asked;
    bool drawnOnly;
  };
  const Case cases[] = {
      {{TextureUse::Draw}, true},
      {{TextureUse::Mask, TextureUse::Mask}, true},
      {{TextureUse::Read}, false},
      {{TextureUse::Draw, TextureUse::Read}, false},
      {{TextureUse::Draw, TextureUse::Mask}, false},  // two forms: made at its first draws
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteBytes(folder.path() / "a.png", SolidPng(3, 2));
    TextureCache cache;
    for (TextureUse use : c.asked) ASSERT_TRUE(cache.Load(folder.path() / "a.png", use).ok());
    int handed = 0;
    cache.ForEachDrawnOnly([&](const TexturePtr& texture, TextureUse use) {
      ++handed;
      // The first use can stand for them all, because the walk is expected to reach only rows
      // whose uses are alike.
      EXPECT_EQ(use, c.asked.front());
      texture->ReleasePixels();
      EXPECT_TRUE(texture->pixels().empty());
      EXPECT_EQ(texture->width(), 3) << "a released texture keeps its size";
    });
    EXPECT_EQ(handed, c.drawnOnly ? 1 : 0) << c.asked.size() << " loads";
  }
}

}  // namespace
}  // namespace engine
