/*
 * Keeps one GL texture in step with the glyph sheet: the first request creates it, and later ones
 * send the whole sheet again only if its changed flag was raised.
 */
#include "platform/gles/GlyphAtlas.h"

namespace platform::gles {

GlyphAtlas::~GlyphAtlas() {
  if (texture_) device_.gl.DeleteTextures(1, &texture_);
}

GLuint GlyphAtlas::Texture() {
  const GlApi& gl = device_.gl;
  bool upload = sheet_.TakeChanged();
  if (!texture_) {
    gl.GenTextures(1, &texture_);
    device_.SelectTexture(texture_);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A new texture has no storage yet, so the sheet's changed flag does not matter here.
    upload = true;
  }
  if (upload && !sheet_.pixels().empty()) {
    device_.SelectTexture(texture_);
    // Rows are packed single bytes; GL's default alignment of 4 would misread widths that are not
    // multiples of 4.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, sheet_.width(), sheet_.height(), 0, GL_ALPHA,
                  GL_UNSIGNED_BYTE, sheet_.pixels().data());
  }
  return texture_;
}

}  // namespace platform::gles
