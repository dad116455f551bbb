// The glyph sheet the browser ships: baked from the font, written and read back, it lays text
// out exactly as the font does, and a file that is not a whole sheet is refused. Baked from the
// font, the sheet grows a few rows at a time as glyphs need them.
#include "platform/gles/GlyphSheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform::gles {
namespace {

// Bakes glyphs from a real font file and checks the sheet by its own figures: metrics, kerning,
// single pixels and texture coordinates. Asking a sheet for a glyph is what puts it there, so each
// test calls Get for the characters it needs before it saves or measures. One test carries a sheet
// through a file into a second sheet and compares the two, one has a damaged file refused, and one
// watches a sheet's height and an early glyph while more are added.
const std::string kFont = SCRAPBOOK_SOURCE_DIR "/assets/fonts/DejaVuSans-Bold.ttf";

// Each test passes a name of its own, so tests running side by side do not write over one
// another's file.
std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// Pixels are one byte each, row after row, so a place is (y + dy) * width + x + dx. The offsets
// must stay inside the glyph, or a neighbour's pixel is read.
uint8_t PixelOf(const GlyphSheet& sheet, const GlyphSheet::Glyph& glyph, int dx, int dy) {
  return sheet.pixels()[static_cast<size_t>(glyph.y + dy) * sheet.width() + glyph.x + dx];
}

TEST(GlyphSheetTest, ABakedSheetLaysTextOutAsTheFontDoes) {
  GlyphSheet font;
  std::string error;
  ASSERT_TRUE(font.Load(kFont, error)) << error;
  const std::string text = "Level 1: Cut out 3 pictures! AVAWTo";
  for (char c : text) font.Get(static_cast<uint8_t>(c));
  const std::string file = TempFile("scrapbook-glyphs.atlas");
  ASSERT_TRUE(font.Save(file, error)) << error;

  GlyphSheet baked;
  ASSERT_TRUE(baked.Load(file, error)) << error;
  EXPECT_EQ(baked.ascent(), font.ascent());
  EXPECT_EQ(baked.lineHeight(), font.lineHeight());
  EXPECT_LT(baked.height(), font.height()) << "only the rows in use are kept";
  EXPECT_TRUE(baked.TakeChanged()) << "a loaded sheet is uploaded once";
  // Counts the pairs whose kerning is not zero; without it the comparison below could pass on
  // zeros alone.
  int kerned = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const GlyphSheet::Glyph& want = font.Get(static_cast<uint8_t>(text[i]));
    const GlyphSheet::Glyph& got = baked.Get(static_cast<uint8_t>(text[i]));
    EXPECT_EQ(got.advance, want.advance) << text[i];
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.visible, want.visible);
    if (got.visible) {
      // The middle pixel is found through each sheet's own glyph position, so the two sheets may
      // place the glyph differently.
      EXPECT_EQ(PixelOf(baked, got, got.width / 2, got.height / 2),
                PixelOf(font, want, want.width / 2, want.height / 2))
          << text[i];
      EXPECT_FLOAT_EQ(got.v1, static_cast<float>(got.y) / static_cast<float>(baked.height()));
    }
    if (i > 0) {
      const float expected = font.Kerning(font.Get(static_cast<uint8_t>(text[i - 1])), want);
      EXPECT_EQ(baked.Kerning(baked.Get(static_cast<uint8_t>(text[i - 1])), got), expected);
      kerned += expected != 0;
    }
  }
  EXPECT_GT(kerned, 0) << "the text has kerned pairs (AV, AW, To)";
  // Addresses are compared, so the fallback has to be the very glyph that '?' gives, not one with
  // equal metrics.
  const GlyphSheet::Glyph& missing = baked.Get(0x4E00);
  EXPECT_EQ(&missing, &baked.Get('?')) << "a glyph not baked shows as '?'";
  std::remove(file.c_str());
}

TEST(GlyphSheetTest, AFileThatIsNotAWholeSheetIsRefusedNamingIt) {
  GlyphSheet font;
  std::string error;
  ASSERT_TRUE(font.Load(kFont, error)) << error;
  for (char c = 'a'; c <= 'z'; ++c) font.Get(static_cast<uint8_t>(c));
  const std::string file = TempFile("scrapbook-glyphs-cut.atlas");
  ASSERT_TRUE(font.Save(file, error)) << error;
  const auto size = std::filesystem::file_size(file);
  for (uintmax_t keep : {uintmax_t{3}, uintmax_t{40}, size / 2, size - 1}) {
    std::filesystem::resize_file(file, keep);
    GlyphSheet cut;
    EXPECT_FALSE(cut.Load(file, error)) << keep << " bytes";
    EXPECT_EQ(error, file + ": the font cannot be read; text is not drawn");
    EXPECT_FALSE(cut.loaded());
  }
  std::remove(file.c_str());
}

TEST(GlyphSheetTest, ASheetBakedFromTheFontGrowsAsGlyphsNeedRowsAndKeepsThoseItHas) {
  GlyphSheet font;
  std::string error;
  ASSERT_TRUE(font.Load(kFont, error)) << error;
  EXPECT_EQ(font.height(), 0) << "no row before the first glyph";
  // The reference is kept while the sheet grows, so the glyph must stay where it is in memory and
  // have its coordinates updated in place.
  const GlyphSheet::Glyph& first = font.Get('W');
  EXPECT_EQ(font.height(), GlyphSheet::kGrowRows);
  const uint8_t middle = PixelOf(font, first, first.width / 2, first.height / 2);
  for (uint32_t c = '!'; c <= '~'; ++c) font.Get(c);  // three shelves of glyphs
  ASSERT_GT(font.height(), GlyphSheet::kGrowRows);
  EXPECT_EQ(font.pixels().size(), static_cast<size_t>(font.width()) * font.height());
  EXPECT_EQ(PixelOf(font, first, first.width / 2, first.height / 2), middle);
  // Texture coordinates are shares of the height, so growth changes them though the glyph's row
  // stays: row 8 is 0.25 of 32 rows but 0.125 of 64. v0 belongs to the row past the glyph's last
  // and v1 to its first.
  EXPECT_FLOAT_EQ(first.v1, static_cast<float>(first.y) / static_cast<float>(font.height()));
  EXPECT_FLOAT_EQ(first.v0,
                  static_cast<float>(first.y + first.height) / static_cast<float>(font.height()));
}

}  // namespace
}  // namespace platform::gles
