#include "platform/gles/GlTextureCache.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gles/MipLevel.h"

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

// `wanted`, or the largest power of two the context takes when that is smaller.
int AtlasSide(const GlDevice& device, int wanted) {
  GLint largest = 0;
  device.gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  int side = wanted;
  while (largest >= 64 && side > largest) side /= 2;
  return side;
}

}  // namespace

GlTextureCache::GlTextureCache(GlDevice& device)
    : device_(device),
      colourAtlas_(device, AtlasSide(device, kColourAtlasSide), 4),
      maskAtlas_(device, AtlasSide(device, kMaskAtlasSide), 1),
      mipmapsAnySize_(MipmapsAnySize(device)) {
  white_ = WhiteIn(colourAtlas_);
  whiteMask_ = WhiteIn(maskAtlas_);
  colours_.reserve(256);
  masks_.reserve(64);
}

GlTextureCache::~GlTextureCache() {
  for (Entries* entries : {&colours_, &repeating_, &masks_})
    for (auto& [pointer, entry] : *entries) Free(entry);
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
    if (found->second.source.lock() == texture) return found->second.gl;
    // A texture that died may leave its address to a new one: that one is uploaded afresh.
    Free(found->second);
    found->second.source = texture;
    Upload(*texture, form, found->second);
    return found->second.gl;
  }
  Entry& entry = entries[texture.get()];
  entry.source = texture;
  Upload(*texture, form, entry);
  return entry.gl;
}

void GlTextureCache::Commit() {
  colourAtlas_.Commit();
  maskAtlas_.Commit();
}

void GlTextureCache::ReleaseDead() {
  if (++framesSinceSweep_ < kSweepInterval) return;
  framesSinceSweep_ = 0;
  for (Entries* entries : {&colours_, &repeating_, &masks_})
    for (auto it = entries->begin(); it != entries->end();) {
      if (it->second.source.expired()) {
        Free(it->second);
        it = entries->erase(it);
      } else {
        ++it;
      }
    }
}

void GlTextureCache::Free(Entry& entry) {
  if (entry.atlas) {
    entry.atlas->Release(entry.block);
  } else if (entry.gl.id) {
    device_.gl.DeleteTextures(1, &entry.gl.id);
  }
  entry.atlas = nullptr;
  entry.gl = GlTexture();
}

void GlTextureCache::Upload(const engine::Texture2D& texture, Form form, Entry& entry) {
  const int width = texture.width();
  const int height = texture.height();
  const std::vector<uint8_t>& source = texture.pixels();
  bool hasAlpha = false;
  for (size_t i = 3; i < source.size() && !hasAlpha; i += 4) hasAlpha = source[i] != 255;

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
  ++uploads_;
  if (form != Form::Repeating) {
    TextureAtlas& atlas = form == Form::Mask ? maskAtlas_ : colourAtlas_;
    if (width <= atlas.side() / 2 && height <= atlas.side() / 2 &&
        UploadToAtlas(pixels, width, height, atlas, entry)) {
      entry.gl.hasAlpha = hasAlpha;
      return;
    }
  }
  UploadAlone(pixels, width, height, channels, form, entry.gl);
  entry.gl.hasAlpha = hasAlpha;
}

bool GlTextureCache::UploadToAtlas(const uint8_t* pixels, int width, int height,
                                   TextureAtlas& atlas, Entry& entry) {
  TextureAtlas::Block block;
  if (!atlas.Place(width, height, block)) return false;
  const int channels = atlas.channels();
  const auto texel = static_cast<size_t>(channels);
  constexpr int room = TextureAtlas::kRoom;
  // The first level of the block: the texture, its edge texels repeated all round.
  std::vector<uint8_t>& first = blocks_[0];
  first.resize(static_cast<size_t>(block.width) * static_cast<size_t>(block.height) * texel);
  for (int y = 0; y < block.height; ++y) {
    const int sy = std::clamp(y - room, 0, height - 1);
    for (int x = 0; x < block.width; ++x) {
      const int sx = std::clamp(x - room, 0, width - 1);
      std::memcpy(
          &first[(static_cast<size_t>(y) * static_cast<size_t>(block.width) +
                  static_cast<size_t>(x)) *
                 texel],
          &pixels[(static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)) *
                  texel],
          texel);
    }
  }
  const uint8_t* levels[TextureAtlas::kExactLevels];
  levels[0] = first.data();
  for (int level = 1; level < TextureAtlas::kExactLevels; ++level) {
    const int w = block.width >> (level - 1), h = block.height >> (level - 1);
    blocks_[level].resize(static_cast<size_t>(w / 2) * static_cast<size_t>(h / 2) * texel);
    HalveLevel(levels[level - 1], w, h, channels, blocks_[level].data());
    levels[level] = blocks_[level].data();
  }
  atlas.Write(block, levels);

  GlTexture& out = entry.gl;
  out = GlTexture();
  out.id = atlas.id();
  const auto side = static_cast<float>(atlas.side());
  out.uvRect = {static_cast<float>(width) / side, static_cast<float>(height) / side,
                static_cast<float>(block.x + room) / side,
                static_cast<float>(block.y + room) / side};
  out.width = width;
  out.height = height;
  for (int level = 0; level < TextureAtlas::kExactLevels; ++level) {
    const float scale = static_cast<float>(1 << level);
    TexelWindow window{room / scale, room / scale, (room + width) / scale, (room + height) / scale};
    out.opaque.Measure(levels[level] + texel - 1, block.width >> level, block.height >> level,
                       channels, atlas.levelCount(), window);
  }
  out.opaque.EndAtMeasuredLevels();
  entry.atlas = &atlas;
  entry.block = block;
  return true;
}

void GlTextureCache::UploadAlone(const uint8_t* pixels, int width, int height, int channels,
                                 Form form, GlTexture& out) {
  out = GlTexture();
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
  gl.GenTextures(1, &out.id);
  device_.SelectTexture(out.id);
  UploadMipmaps(pixels, uploadWidth, uploadHeight, channels, out.opaque);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = form == Form::Repeating ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GlTexture GlTextureCache::WhiteIn(TextureAtlas& atlas) {
  const uint8_t white[4] = {255, 255, 255, 255};
  Entry entry;
  UploadToAtlas(white, 1, 1, atlas, entry);
  // Read at the block's middle whatever the coordinates: every level there is white.
  GlTexture solid = entry.gl;
  const engine::Vector4 at = solid.uvRect;
  solid.uvRect = {0, 0, at.z + at.x * 0.5f, at.w + at.y * 0.5f};
  solid.opaque = OpaqueArea::Everywhere();
  return solid;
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
    HalveLevel(from, fromWidth, fromHeight, channels, chain_.data() + level.offset);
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
