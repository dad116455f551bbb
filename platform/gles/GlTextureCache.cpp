#include "platform/gles/GlTextureCache.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::gles {

namespace {

constexpr int kSweepInterval = 120;  // frames between looks for dead textures

int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

// Whether the context mipmaps textures of any size: the desktop and ES 3 do, ES 2 only with an
// extension, WebGL 1 not at all.
bool MipmapsAnySize(const GlDevice& device) {
  if (device.flavour == GlFlavour::Desktop) return true;
  const char* version = reinterpret_cast<const char*>(device.gl.GetString(GL_VERSION));
  const char* extensions = reinterpret_cast<const char*>(device.gl.GetString(GL_EXTENSIONS));
  int major = 0;
  if (version && std::sscanf(version, "OpenGL ES %d", &major) == 1 && major >= 3) return true;
  return extensions && std::strstr(extensions, "GL_OES_texture_npot");
}

// A 1 x 1 texture of one texel, sampled as it is.
GlTexture MakeSolid(GlDevice& device, GLenum format, const uint8_t* texel) {
  GlTexture solid;
  solid.opaque = OpaqueArea::Everywhere();
  device.gl.GenTextures(1, &solid.id);
  device.BindTexture(0, solid.id);
  device.gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  device.gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), 1, 1, 0, format,
                       GL_UNSIGNED_BYTE, texel);
  device.gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  device.gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return solid;
}

}  // namespace

GlTextureCache::GlTextureCache(GlDevice& device)
    : device_(device), mipmapsAnySize_(MipmapsAnySize(device)) {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = MakeSolid(device_, GL_RGBA, white);
  whiteMask_ = MakeSolid(device_, GL_ALPHA, white);
  colours_.reserve(256);
  masks_.reserve(64);
}

GlTextureCache::~GlTextureCache() {
  for (Entries* entries : {&colours_, &repeating_, &masks_})
    for (auto& [pointer, entry] : *entries) device_.gl.DeleteTextures(1, &entry.gl.id);
  device_.gl.DeleteTextures(1, &white_.id);
  device_.gl.DeleteTextures(1, &whiteMask_.id);
}

const GlTexture& GlTextureCache::Get(const engine::TexturePtr& texture) {
  return texture ? Find(colours_, texture, Form::Colour) : white_;
}

const GlTexture& GlTextureCache::GetRepeating(const engine::TexturePtr& texture) {
  return texture ? Find(repeating_, texture, Form::Repeating) : white_;
}

const GlTexture& GlTextureCache::GetMask(const engine::TexturePtr& texture) {
  return texture ? Find(masks_, texture, Form::Mask) : whiteMask_;
}

const GlTexture& GlTextureCache::Find(Entries& entries, const engine::TexturePtr& texture,
                                      Form form) {
  auto found = entries.find(texture.get());
  if (found != entries.end()) {
    // A texture that died may leave its address to a new one: that one is uploaded afresh.
    if (found->second.source.lock() == texture) return found->second.gl;
    found->second.source = texture;
    Upload(*texture, form, found->second.gl);
    return found->second.gl;
  }
  Entry& entry = entries[texture.get()];
  entry.source = texture;
  device_.gl.GenTextures(1, &entry.gl.id);
  Upload(*texture, form, entry.gl);
  return entry.gl;
}

void GlTextureCache::ReleaseDead() {
  if (++framesSinceSweep_ < kSweepInterval) return;
  framesSinceSweep_ = 0;
  for (Entries* entries : {&colours_, &repeating_, &masks_})
    for (auto it = entries->begin(); it != entries->end();) {
      if (it->second.source.expired()) {
        device_.gl.DeleteTextures(1, &it->second.gl.id);
        it = entries->erase(it);
      } else {
        ++it;
      }
    }
}

void GlTextureCache::Upload(const engine::Texture2D& texture, Form form, GlTexture& out) {
  const int width = texture.width();
  const int height = texture.height();
  const std::vector<uint8_t>& source = texture.pixels();
  bool hasAlpha = false;
  for (size_t i = 3; i < source.size() && !hasAlpha; i += 4) hasAlpha = source[i] != 255;
  out.hasAlpha = hasAlpha;
  out.opaque = OpaqueArea();

  // An opaque texture is its own premultiplied copy; a mask keeps one channel.
  const int channels = form == Form::Mask ? 1 : 4;
  const uint8_t* pixels = source.data();
  if (form == Form::Mask) {
    converted_.resize(source.size() / 4);
    const size_t from = hasAlpha ? 3 : 0;
    for (size_t i = 0; i < converted_.size(); ++i) converted_[i] = source[i * 4 + from];
    pixels = converted_.data();
  } else if (hasAlpha) {
    converted_.resize(source.size());
    uint8_t* to = converted_.data();
    for (size_t i = 0; i + 3 < source.size(); i += 4) {
      const unsigned alpha = source[i + 3];
      to[i] = static_cast<uint8_t>((source[i] * alpha + 127) / 255);
      to[i + 1] = static_cast<uint8_t>((source[i + 1] * alpha + 127) / 255);
      to[i + 2] = static_cast<uint8_t>((source[i + 2] * alpha + 127) / 255);
      to[i + 3] = static_cast<uint8_t>(alpha);
    }
    pixels = converted_.data();
  }
  // Repeating wants powers of two on ES 2 as mipmaps do.
  int uploadWidth = std::min(mipmapsAnySize_ ? width : NextPowerOfTwo(width), kMaxSide);
  int uploadHeight = std::min(mipmapsAnySize_ ? height : NextPowerOfTwo(height), kMaxSide);
  if (uploadWidth != width || uploadHeight != height) {
    // Premultiplied colours filter correctly channel by channel.
    resampled_.resize(static_cast<size_t>(uploadWidth) * static_cast<size_t>(uploadHeight) *
                      static_cast<size_t>(channels));
    stbir_resize_uint8(pixels, width, height, 0, resampled_.data(), uploadWidth, uploadHeight, 0,
                       channels);
    pixels = resampled_.data();
  }
  out.width = uploadWidth;
  out.height = uploadHeight;

  const GlApi& gl = device_.gl;
  device_.BindTexture(0, out.id);
  UploadMipmaps(pixels, uploadWidth, uploadHeight, channels, out.opaque);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = form == Form::Repeating ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  ++uploads_;
}

void GlTextureCache::UploadMipmaps(const uint8_t* pixels, int width, int height, int channels,
                                   OpaqueArea& opaque) {
  // Every smaller level into one buffer first, each a box filter of the one before.
  const auto texel = static_cast<size_t>(channels);
  levels_.clear();
  size_t total = 0;
  for (int w = width, h = height; w > 1 || h > 1;) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    levels_.push_back({w, h, total});
    total += static_cast<size_t>(w) * static_cast<size_t>(h) * texel;
  }
  chain_.resize(total);
  const uint8_t* from = pixels;
  int fromWidth = width, fromHeight = height;
  for (const Level& level : levels_) {
    uint8_t* to = chain_.data() + level.offset;
    const size_t stride = static_cast<size_t>(fromWidth) * texel;
    for (int y = 0; y < level.height; ++y) {
      const uint8_t* row0 = from + stride * static_cast<size_t>(std::min(2 * y, fromHeight - 1));
      const uint8_t* row1 =
          from + stride * static_cast<size_t>(std::min(2 * y + 1, fromHeight - 1));
      for (int x = 0; x < level.width; ++x) {
        const size_t left = static_cast<size_t>(2 * x) * texel;
        const size_t right = static_cast<size_t>(std::min(2 * x + 1, fromWidth - 1)) * texel;
        for (size_t c = 0; c < texel; ++c)
          *to++ = static_cast<uint8_t>(
              (row0[left + c] + row0[right + c] + row1[left + c] + row1[right + c] + 2) / 4);
      }
    }
    from = chain_.data() + level.offset;
    fromWidth = level.width;
    fromHeight = level.height;
  }
  // Coverage is alpha: the last byte of a texel.
  const int levelCount = static_cast<int>(levels_.size()) + 1;
  opaque.Measure(pixels + texel - 1, width, height, channels, levelCount);
  for (const Level& level : levels_)
    opaque.Measure(chain_.data() + level.offset + texel - 1, level.width, level.height, channels,
                   levelCount);

  // Smallest first: a software driver then sizes its storage once instead of at every level.
  const GlApi& gl = device_.gl;
  const GLenum format = channels == 1 ? GL_ALPHA : GL_RGBA;
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t i = levels_.size(); i-- > 0;)
    gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), static_cast<GLint>(format),
                  levels_[i].width, levels_[i].height, 0, format, GL_UNSIGNED_BYTE,
                  chain_.data() + levels_[i].offset);
  // Rows go up from the bottom in Texture2D and in GL alike: no flip.
  gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                GL_UNSIGNED_BYTE, pixels);
}

}  // namespace platform::gles
