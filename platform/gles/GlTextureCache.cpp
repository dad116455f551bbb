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

}  // namespace

GlTextureCache::GlTextureCache(GlDevice& device)
    : device_(device), mipmapsAnySize_(MipmapsAnySize(device)) {
  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  device_.gl.GenTextures(1, &white_.id);
  device_.BindTexture(0, white_.id);
  device_.gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  device_.gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  device_.gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  entries_.reserve(256);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [pointer, entry] : entries_) device_.gl.DeleteTextures(1, &entry.gl.id);
  device_.gl.DeleteTextures(1, &white_.id);
}

GlTexture& GlTextureCache::Get(const engine::TexturePtr& texture) {
  if (!texture) return white_;
  auto found = entries_.find(texture.get());
  if (found != entries_.end()) {
    // A texture that died may leave its address to a new one: that one is uploaded afresh.
    if (found->second.source.lock() == texture) return found->second.gl;
    found->second.source = texture;
    Upload(*texture, found->second.gl);
    return found->second.gl;
  }
  Entry& entry = entries_[texture.get()];
  entry.source = texture;
  device_.gl.GenTextures(1, &entry.gl.id);
  Upload(*texture, entry.gl);
  return entry.gl;
}

void GlTextureCache::SetRepeat(GlTexture& texture, bool repeat) {
  if (texture.repeat == repeat || texture.id == white_.id) return;
  device_.BindTexture(0, texture.id);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  device_.gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  device_.gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  texture.repeat = repeat;
}

void GlTextureCache::ReleaseDead() {
  if (++framesSinceSweep_ < kSweepInterval) return;
  framesSinceSweep_ = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      device_.gl.DeleteTextures(1, &it->second.gl.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlTextureCache::Upload(const engine::Texture2D& texture, GlTexture& out) {
  const int width = texture.width();
  const int height = texture.height();
  const std::vector<uint8_t>& source = texture.pixels();
  bool hasAlpha = false;
  for (size_t i = 3; i < source.size() && !hasAlpha; i += 4) hasAlpha = source[i] != 255;
  out.hasAlpha = hasAlpha;
  out.repeat = false;

  // An opaque texture is its own premultiplied copy.
  const uint8_t* pixels = source.data();
  if (hasAlpha) {
    premultiplied_.resize(source.size());
    uint8_t* to = premultiplied_.data();
    for (size_t i = 0; i + 3 < source.size(); i += 4) {
      const unsigned alpha = source[i + 3];
      to[i] = static_cast<uint8_t>((source[i] * alpha + 127) / 255);
      to[i + 1] = static_cast<uint8_t>((source[i + 1] * alpha + 127) / 255);
      to[i + 2] = static_cast<uint8_t>((source[i + 2] * alpha + 127) / 255);
      to[i + 3] = static_cast<uint8_t>(alpha);
    }
    pixels = premultiplied_.data();
  }
  int uploadWidth = std::min(mipmapsAnySize_ ? width : NextPowerOfTwo(width), kMaxSide);
  int uploadHeight = std::min(mipmapsAnySize_ ? height : NextPowerOfTwo(height), kMaxSide);
  if (uploadWidth != width || uploadHeight != height) {
    // Premultiplied colours filter correctly channel by channel.
    resampled_.resize(static_cast<size_t>(uploadWidth) * static_cast<size_t>(uploadHeight) * 4);
    stbir_resize_uint8(pixels, width, height, 0, resampled_.data(), uploadWidth, uploadHeight, 0,
                       4);
    pixels = resampled_.data();
  }

  const GlApi& gl = device_.gl;
  device_.BindTexture(0, out.id);
  UploadMipmaps(pixels, uploadWidth, uploadHeight);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ++uploads_;
}

void GlTextureCache::UploadMipmaps(const uint8_t* pixels, int width, int height) {
  // Every smaller level into one buffer first, each a box filter of the one before.
  levels_.clear();
  size_t total = 0;
  for (int w = width, h = height; w > 1 || h > 1;) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    levels_.push_back({w, h, total});
    total += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  }
  chain_.resize(total);
  const uint8_t* from = pixels;
  int fromWidth = width, fromHeight = height;
  for (const Level& level : levels_) {
    uint8_t* to = chain_.data() + level.offset;
    const size_t stride = static_cast<size_t>(fromWidth) * 4;
    for (int y = 0; y < level.height; ++y) {
      const uint8_t* row0 = from + stride * static_cast<size_t>(std::min(2 * y, fromHeight - 1));
      const uint8_t* row1 =
          from + stride * static_cast<size_t>(std::min(2 * y + 1, fromHeight - 1));
      for (int x = 0; x < level.width; ++x) {
        const size_t left = static_cast<size_t>(2 * x) * 4;
        const size_t right = static_cast<size_t>(std::min(2 * x + 1, fromWidth - 1)) * 4;
        for (size_t c = 0; c < 4; ++c)
          *to++ = static_cast<uint8_t>(
              (row0[left + c] + row0[right + c] + row1[left + c] + row1[right + c] + 2) / 4);
      }
    }
    from = chain_.data() + level.offset;
    fromWidth = level.width;
    fromHeight = level.height;
  }
  // Smallest first: a software driver then sizes its storage once instead of at every level.
  const GlApi& gl = device_.gl;
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t i = levels_.size(); i-- > 0;)
    gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA, levels_[i].width,
                  levels_[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  chain_.data() + levels_[i].offset);
  // Rows go up from the bottom in Texture2D and in GL alike: no flip.
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace platform::gles
