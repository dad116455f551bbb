/*
 * Checks that the cache decodes each file once, holds decoded pixels within a byte budget and can
 * free and restore the pixels of textures that are only drawn. A load names a path and, in some
 * tests, a use; the cache finds the entry for the file behind that path and remembers the uses
 * asked for. ForEachDrawnOnly hands out the textures whose pixels may go, the callback frees them,
 * and ReloadReleased later reads them back from their files. That last step depends on the files
 * still being there unchanged.
 */
#include "engine/assets/TextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/assets/PngTestFiles.h"

namespace engine {
namespace {

using testing::SolidPng;
using testing::TempFolder;
using testing::WriteBytes;

TEST(TextureCacheTest, DecodesEachFileOnceAndSharesIt) {
  TempFolder folder;
  WriteBytes(folder.path() / "a.png", SolidPng(3, 2));
  WriteBytes(folder.path() / "b.png", SolidPng(3, 2));
  // A second name for the same file: an entry belongs to the file that a path leads to, so neither
  // the link nor the "." spelling may cause a second decode.
  std::filesystem::create_symlink(folder.path() / "a.png", folder.path() / "link.png");
  TextureCache cache;
  const TextureLoad first = cache.Load(folder.path() / "a.png");
  ASSERT_TRUE(first.ok()) << first.Message();
  EXPECT_EQ(cache.Load(folder.path() / "a.png").texture, first.texture);
  EXPECT_EQ(cache.Load(folder.path() / "." / "a.png").texture, first.texture);
  EXPECT_EQ(cache.Load(folder.path() / "link.png").texture, first.texture);
  const TextureLoad other = cache.Load(folder.path() / "b.png");
  ASSERT_TRUE(other.ok());
  // Both files hold the same picture, yet they stay two textures, because entries are told apart
  // by file and not by content.
  EXPECT_NE(other.texture, first.texture);
  EXPECT_EQ(cache.size(), 2u);
}

TEST(TextureCacheTest, KeepsItsTexturesWithinTheBudgetAndCountsAFileNamedTwiceOnce) {
  TempFolder folder;
  for (const char* name : {"a.png", "b.png", "c.png"})
    WriteBytes(folder.path() / name, SolidPng(4, 4));
  // Room for exactly two textures of 4 × 4 pixels at 4 bytes each, 128 bytes. The second load of
  // a.png must add nothing, or b.png would no longer fit.
  TextureCache cache(2 * 4 * 4 * 4);
  EXPECT_TRUE(cache.Load(folder.path() / "a.png").ok());
  EXPECT_TRUE(cache.Load(folder.path() / "a.png").ok()) << "already decoded: costs nothing more";
  EXPECT_TRUE(cache.Load(folder.path() / "b.png").ok());
  const TextureLoad third = cache.Load(folder.path() / "c.png");
  EXPECT_FALSE(third.ok());
  EXPECT_TRUE(third.overBudget);
  // The refused third file leaves the count at the two textures held.
  EXPECT_EQ(cache.decodedBytes(), 2u * 4 * 4 * 4);
  EXPECT_EQ(TextureCache().budgetBytes(), size_t{256} << 20);
}

TEST(TextureCacheTest, ReportsARefusedFileEachTimeUnderTheNameAskedFor) {
  TempFolder folder;
  TextureCache cache;
  const TextureLoad first = cache.Load(folder.path() / "gone.png");
  const TextureLoad again = cache.Load(folder.path() / "." / "gone.png");
  EXPECT_FALSE(first.ok());
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(again.problem, first.problem);
  // The result carries the spelling of this request, although the entry was made under the other
  // one.
  EXPECT_EQ(again.file, (folder.path() / "." / "gone.png").string());
  // A refusal takes an entry too, and the two spellings share it.
  EXPECT_EQ(cache.size(), 1u);
}

// Only what every loader asks to draw alone is handed over to have its pixels freed.
TEST(TextureCacheTest, ATextureIsOnlyDrawnWhenEveryLoaderAsksForOneDrawingOfIt) {
  struct Case {
    // One load per element, in this order, all of the same file.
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
      // Comparing with the first use is enough, since the cases that are handed over ask for one
      // use throughout.
      EXPECT_EQ(use, c.asked.front());
      texture->ReleasePixels();
      EXPECT_TRUE(texture->pixels().empty());
      EXPECT_EQ(texture->width(), 3) << "a released texture keeps its size";
    });
    // One texture is shared by all the loads of a case, so even two Mask loads hand it over only
    // once.
    EXPECT_EQ(handed, c.drawnOnly ? 1 : 0) << c.asked.size() << " loads";
  }
}

// A lost GL context takes the GPU copies with it: the freed pixels come back from the files,
// and a file gone or changed since is one line, the texture left as it was.
TEST(TextureCacheTest, ReloadsTheFreedPixelsOfTexturesOnlyDrawn) {
  TempFolder folder;
  for (const char* name : {"drawn.png", "read.png", "gone.png", "changed.png"})
    WriteBytes(folder.path() / name, SolidPng(3, 2));
  TextureCache cache;
  const TexturePtr drawn = cache.Load(folder.path() / "drawn.png", TextureUse::Draw).texture;
  const TexturePtr read = cache.Load(folder.path() / "read.png", TextureUse::Read).texture;
  const TexturePtr gone = cache.Load(folder.path() / "gone.png", TextureUse::Mask).texture;
  const TexturePtr changed = cache.Load(folder.path() / "changed.png", TextureUse::Draw).texture;
  // A copy, taken before the release empties the texture's own vector.
  const std::vector<uint8_t> pixels = drawn->pixels();
  cache.ForEachDrawnOnly([](const TexturePtr& texture, TextureUse) { texture->ReleasePixels(); });
  std::filesystem::remove(folder.path() / "gone.png");
  // Still a valid PNG, but 5 × 5 instead of 3 × 2. The texture keeps its size when released, so
  // these pixels would not match it.
  WriteBytes(folder.path() / "changed.png", SolidPng(5, 5));

  const std::vector<std::string> problems = cache.ReloadReleased();
  EXPECT_EQ(drawn->pixels(), pixels);
  EXPECT_EQ(read->pixels().size(), 3u * 2 * 4) << "never freed";
  EXPECT_TRUE(gone->pixels().empty());
  EXPECT_TRUE(changed->pixels().empty());
  ASSERT_EQ(problems.size(), 2u);
  // The order of the two lines is left open, so each may name either file.
  for (const std::string& line : problems)
    EXPECT_TRUE(line.find("gone.png: ") != std::string::npos ||
                line.find("changed.png: ") != std::string::npos)
        << line;
  // A texture that could not be restored stays released, so the next call tries it again and
  // reports it again. The restored one causes no line.
  EXPECT_EQ(cache.ReloadReleased().size(), 2u) << "the same two, asked again";
}

}  // namespace
}  // namespace engine
