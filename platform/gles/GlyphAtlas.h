// The UI font's glyph sheet as one alpha texture: glyphs baked since the last frame are
// uploaded when the texture is asked for. The text drawer lays glyphs out from the metrics
// here. The sheet comes from a TrueType font (baked on demand) or from a sheet baked at build
// time; see GlyphSheet.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gles/GlDevice.h"
#include "platform/gles/GlyphSheet.h"

namespace platform::gles {

class GlyphAtlas {
 public:
  static constexpr float kBakeEm = GlyphSheet::kBakeEm;  // atlas pixels per em
  static constexpr float kEdge = GlyphSheet::kEdge;      // the distance value on the outline
  // How much the distance value changes per atlas pixel.
  static constexpr float kDistancePerPixel = GlyphSheet::kDistancePerPixel;
  using Glyph = GlyphSheet::Glyph;

  explicit GlyphAtlas(GlDevice& device) : device_(device) {}
  GlyphAtlas(GlDevice& device, GlyphSheet sheet) : device_(device), sheet_(std::move(sheet)) {}
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;
  ~GlyphAtlas();

  // Reads the font file or the baked sheet; false, naming the file, when it cannot be used.
  bool LoadFont(const std::string& path, std::string& error) { return sheet_.Load(path, error); }
  bool loaded() const { return sheet_.loaded(); }

  // The glyph of `codepoint`, baked on first use; a codepoint the font lacks shows as '?'.
  const Glyph& Get(uint32_t codepoint) { return sheet_.Get(codepoint); }
  float Kerning(const Glyph& before, const Glyph& after) const {
    return sheet_.Kerning(before, after);
  }
  float ascent() const { return sheet_.ascent(); }          // atlas pixels above the baseline
  float lineHeight() const { return sheet_.lineHeight(); }  // atlas pixels
  int height() const { return sheet_.height(); }            // rows of the sheet so far
  // The atlas texture, with the glyphs baked since the last call uploaded.
  GLuint Texture();

 private:
  GlDevice& device_;
  GlyphSheet sheet_;
  GLuint texture_ = 0;
};

}  // namespace platform::gles
