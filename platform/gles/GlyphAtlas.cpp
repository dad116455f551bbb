#include "platform/gles/GlyphAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform::gles {

namespace {

constexpr size_t kMaxGlyphs = 2048;
constexpr uint32_t kMissing = '?';

}  // namespace

struct GlyphAtlas::Font {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float scale = 0;  // font units to atlas pixels
};

GlyphAtlas::GlyphAtlas(GlDevice& device) : device_(device) {
  glyphs_.reserve(kMaxGlyphs);
  byCodepoint_.assign(kIndexedCodepoints, 0);
}

GlyphAtlas::~GlyphAtlas() {
  if (texture_) device_.gl.DeleteTextures(1, &texture_);
}

bool GlyphAtlas::LoadFont(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  auto font = std::make_unique<Font>();
  font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) font->bytes.clear();
  int offset = font->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset)) {
    error = path + ": the font cannot be read; text is not drawn";
    return false;
  }
  font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, kBakeEm);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * font->scale;
  lineHeight_ = static_cast<float>(ascent - descent + lineGap) * font->scale;
  font_ = std::move(font);
  pixels_.assign(static_cast<size_t>(kSide) * kSide, 0);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(uint32_t codepoint) {
  if (codepoint < kIndexedCodepoints) {
    int16_t& slot = byCodepoint_[codepoint];
    if (slot == 0) slot = static_cast<int16_t>(Bake(codepoint) + 1);
    return glyphs_[static_cast<size_t>(slot - 1)];
  }
  for (const auto& [known, slot] : others_)
    if (known == codepoint) return glyphs_[static_cast<size_t>(slot)];
  int slot = Bake(codepoint);
  others_.emplace_back(codepoint, slot);
  return glyphs_[static_cast<size_t>(slot)];
}

float GlyphAtlas::Kerning(const Glyph& before, const Glyph& after) const {
  if (!font_) return 0;
  return static_cast<float>(
             stbtt_GetGlyphKernAdvance(&font_->info, before.fontIndex, after.fontIndex)) *
         font_->scale;
}

int GlyphAtlas::Bake(uint32_t codepoint) {
  int index = font_ ? stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint)) : 0;
  if (index == 0 && codepoint != kMissing) {
    Get(kMissing);
    return byCodepoint_[kMissing] - 1;
  }
  if (glyphs_.size() == kMaxGlyphs)
    return byCodepoint_[kMissing] > 0 ? byCodepoint_[kMissing] - 1 : 0;

  Glyph glyph;
  glyph.fontIndex = index;
  if (font_) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font_->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * font_->scale;
    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* distances = stbtt_GetGlyphSDF(&font_->info, font_->scale, index, kPadding, 128,
                                                 128.0f / kPadding, &width, &height, &xoff, &yoff);
    if (distances && !full_) {
      if (shelfX_ + width > kSide) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
      }
      if (shelfY_ + height > kSide) {
        full_ = true;  // later glyphs keep their advance but show nothing
      } else {
        for (int row = 0; row < height; ++row)
          std::copy_n(distances + row * width, width,
                      pixels_.begin() + (shelfY_ + row) * kSide + shelfX_);
        glyph.visible = true;
        glyph.left = static_cast<float>(xoff);
        glyph.right = static_cast<float>(xoff + width);
        glyph.top = static_cast<float>(-yoff);
        glyph.bottom = static_cast<float>(-yoff - height);
        // The pixel rows are stored top first, and uploaded as they are: v grows downwards.
        glyph.u0 = static_cast<float>(shelfX_) / kSide;
        glyph.u1 = static_cast<float>(shelfX_ + width) / kSide;
        glyph.v0 = static_cast<float>(shelfY_ + height) / kSide;
        glyph.v1 = static_cast<float>(shelfY_) / kSide;
        shelfX_ += width + 1;
        shelfHeight_ = std::max(shelfHeight_, height);
        dirty_ = true;
      }
    }
    stbtt_FreeSDF(distances, nullptr);
  }
  glyphs_.push_back(glyph);
  return static_cast<int>(glyphs_.size() - 1);
}

GLuint GlyphAtlas::Texture() {
  const GlApi& gl = device_.gl;
  if (!texture_) {
    gl.GenTextures(1, &texture_);
    device_.BindTexture(0, texture_);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    dirty_ = true;
  }
  if (dirty_ && !pixels_.empty()) {
    device_.BindTexture(0, texture_);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kSide, kSide, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                  pixels_.data());
  }
  dirty_ = false;
  return texture_;
}

}  // namespace platform::gles
