// The glyphs of the UI's font as signed distances to their outlines, baked with stb_truetype
// into one alpha texture the first time each glyph is drawn, so text is crisp at any size and
// start-up bakes nothing. The text drawer lays glyphs out from the metrics here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gles/GlDevice.h"

namespace platform::gles {

class GlyphAtlas {
 public:
  static constexpr float kBakeEm = 42;  // atlas pixels per em
  static constexpr int kPadding = 5;    // atlas pixels of distance around each outline
  static constexpr int kSide = 1024;    // atlas pixels, both ways
  static constexpr float kEdge = 0.5f;  // the distance value on the outline
  // How much the distance value changes per atlas pixel.
  static constexpr float kDistancePerPixel = (128.0f / kPadding) / 255.0f;

  struct Glyph {
    int fontIndex = 0;
    // The box around the outline, in atlas pixels from the pen on the baseline (y up).
    float left = 0, bottom = 0, right = 0, top = 0;
    float advance = 0;  // atlas pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool visible = false;  // a space has no outline
  };

  explicit GlyphAtlas(GlDevice& device);
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;
  ~GlyphAtlas();

  // Reads the font file; false, naming the file, when it cannot be used.
  bool LoadFont(const std::string& path, std::string& error);
  bool loaded() const { return font_ != nullptr; }

  // The glyph of `codepoint`, baked on first use; a codepoint the font lacks shows as '?'.
  const Glyph& Get(uint32_t codepoint);
  float Kerning(const Glyph& before, const Glyph& after) const;  // atlas pixels
  float ascent() const { return ascent_; }                       // atlas pixels above the baseline
  float lineHeight() const { return lineHeight_; }               // atlas pixels
  // The atlas texture, with the glyphs baked since the last call uploaded.
  GLuint Texture();

 private:
  struct Font;
  static constexpr uint32_t kIndexedCodepoints = 0x3000;  // beyond: looked up in `others_`

  int Bake(uint32_t codepoint);

  GlDevice& device_;
  std::unique_ptr<Font> font_;
  std::vector<Glyph> glyphs_;         // reserved up front: references stay valid
  std::vector<int16_t> byCodepoint_;  // glyph slot + 1, 0 when not baked yet
  std::vector<std::pair<uint32_t, int>> others_;
  std::vector<uint8_t> pixels_;  // kSide x kSide distances, rows from the top
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  float ascent_ = 0, lineHeight_ = 0;
  GLuint texture_ = 0;
  bool dirty_ = false;
  bool full_ = false;
};

}  // namespace platform::gles
