// The glyphs of the UI's font as signed distances to their outlines, in one sheet of alpha
// pixels with each glyph's box and metrics. A sheet comes either from a TrueType font, baked
// with stb_truetype the first time each glyph is asked for (the desktop: start-up bakes
// nothing), or whole from a file baked at build time by tools/web_package (the browser: it
// ships a small sheet instead of the font). The glyph atlas uploads the pixels; the baker
// writes them. Knows nothing of GL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::gles {

class GlyphsAhead;

class GlyphSheet {
 public:
  static constexpr float kBakeEm = 42;   // sheet pixels per em
  static constexpr int kPadding = 5;     // sheet pixels of distance around each outline
  static constexpr int kSide = 1024;     // sheet pixels, both ways at most, while baking
  static constexpr int kGrowRows = 128;  // the rows a sheet being baked grows by
  static constexpr float kEdge = 0.5f;   // the distance value on the outline
  // How much the distance value changes per sheet pixel.
  static constexpr float kDistancePerPixel = (128.0f / kPadding) / 255.0f;

  struct Glyph {
    int fontIndex = 0;
    // The box around the outline, in sheet pixels from the pen on the baseline (y up).
    float left = 0, bottom = 0, right = 0, top = 0;
    float advance = 0;  // sheet pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int x = 0, y = 0, width = 0, height = 0;  // where its pixels are, rows from the top
    bool visible = false;                     // a space has no outline
  };

  GlyphSheet();
  GlyphSheet(const GlyphSheet&) = delete;
  GlyphSheet& operator=(const GlyphSheet&) = delete;
  GlyphSheet(GlyphSheet&&) noexcept;  // the glyphs stay where they are, and their baking
  ~GlyphSheet();

  // Reads a TrueType font or a baked sheet, told apart by their first bytes; false, naming
  // the file, when it is neither.
  bool Load(const std::string& path, std::string& error);
  bool loaded() const { return font_ != nullptr || baked_; }

  // The glyph of `codepoint`, baked on first use from a font; a codepoint the font (or the
  // baked sheet) lacks shows as '?'.
  const Glyph& Get(uint32_t codepoint);
  float Kerning(const Glyph& before, const Glyph& after) const;  // sheet pixels
  float ascent() const { return ascent_; }                       // sheet pixels above the baseline
  float lineHeight() const { return lineHeight_; }               // sheet pixels

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // rows from the top
  // True once after glyphs were added to the pixels.
  bool TakeChanged();

  // [Baker] Writes the glyphs asked for so far, the kerning between each pair of them and the
  // rows of pixels they use; false, naming the file, when it cannot be written.
  bool Save(const std::string& path, std::string& error) const;

 private:
  struct Font;
  struct Kern {
    int before, after;
    float pixels;
  };
  static constexpr uint32_t kIndexedCodepoints = 0x3000;  // beyond: looked up in `others_`

  bool LoadFont(std::vector<unsigned char> bytes);
  bool LoadBaked(const std::vector<unsigned char>& bytes);
  int Bake(uint32_t codepoint);
  int Missing();
  void Index(uint32_t codepoint, int slot);
  // Room for rows down to `rows`, a step of kGrowRows at a time; glyphs keep their pixels, and
  // their texture coordinates follow the new height.
  void GrowTo(int rows);

  std::unique_ptr<Font> font_;
  std::unique_ptr<GlyphsAhead> ahead_;  // after the font, which it reads: it goes first
  bool baked_ = false;
  std::vector<Glyph> glyphs_;         // reserved up front: references stay valid
  std::vector<uint32_t> codepoints_;  // of each glyph
  std::vector<int16_t> byCodepoint_;  // glyph slot + 1, 0 when not baked yet
  std::vector<std::pair<uint32_t, int>> others_;
  std::vector<Kern> kerning_;  // a baked sheet's, sorted by the pair
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  float ascent_ = 0, lineHeight_ = 0;
  bool changed_ = false;
  bool full_ = false;
};

}  // namespace platform::gles
