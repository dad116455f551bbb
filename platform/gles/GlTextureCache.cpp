#include "platform/gles/GlTextureCache.h"

#include <stb_image_resize.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

#include "platform/gles/MipLevel.h"

namespace platform::gles {

namespace {

constexpr int kSweepInterval = 120;  // frames between looks for dead textures
// Images made ahead that go up with the first frame: all of the bundled levels' (16 MiB, about
// 2.5 ms of copying); a folder of more leaves the rest for later frames.
constexpr size_t kAheadAtCommitBytes = size_t{32} << 20;

// Rounds up: 300 gives 512, 256 stays 256, and anything below 1 gives 1.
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
  // The number after "OpenGL ES" is the major version: "OpenGL ES 3.0" gives 3. A string of
  // another shape falls through to the extension test.
  if (version && std::sscanf(version, "OpenGL ES %d", &major) == 1 && major >= 3) return true;
  return extensions && std::strstr(extensions, "GL_OES_texture_npot");
}

// `wanted`, or the largest power of two the context takes when that is smaller.
int AtlasSide(const GlDevice& device, int wanted) {
  GLint largest = 0;
  device.gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  // A context whose limit is 1024 turns a wanted 2048 into 1024. A reported limit under 64, such
  // as the 0 left by a query that set nothing, is ignored and `wanted` stands.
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
  // WhiteIn works through image_, which is declared after the atlases, so this has to wait for the
  // constructor's body, where all members exist.
  white_ = WhiteIn(colourAtlas_);
  whiteMask_ = WhiteIn(maskAtlas_);
  colours_.reserve(256);
  masks_.reserve(64);
}

GlTextureCache::~GlTextureCache() {
  for (Entries* entries :
       {&colours_, &tiles_, &repeating_, &masks_, &magnified_, &magnifiedRepeating_})
    for (auto& [pointer, entry] : *entries) Free(entry);
}

const GlTexture& GlTextureCache::Get(const engine::TexturePtr& texture) {
  return texture ? Find(colours_, texture, Form::Colour) : white_;
}

const GlTexture& GlTextureCache::GetTile(const engine::TexturePtr& texture) {
  return texture ? Find(tiles_, texture, Form::Tile) : white_;
}

const GlTexture& GlTextureCache::GetRepeating(const engine::TexturePtr& texture) {
  return texture ? Find(repeating_, texture, Form::Repeating) : white_;
}

const GlTexture& GlTextureCache::GetMask(const engine::TexturePtr& texture) {
  return texture ? Find(masks_, texture, Form::Mask) : whiteMask_;
}

const GlTexture* GlTextureCache::GetMagnified(const engine::TexturePtr& texture, bool repeats) {
  if (!texture) return &white_;
  Entries& entries = repeats ? magnifiedRepeating_ : magnified_;
  auto found = entries.find(texture.get());
  const bool uploaded = found != entries.end() && found->second.source.lock() == texture;
  if (!uploaded && texture->pixels().empty()) return nullptr;
  return &Find(entries, texture, repeats ? Form::MagnifiedRepeating : Form::Magnified);
}

// The reference returned points into the map. It survives later insertions, since an unordered_map
// does not move its elements, but not the erasing of its entry in ReleaseDead.
const GlTexture& GlTextureCache::Find(Entries& entries, const engine::TexturePtr& texture,
                                      Form form) {
  auto found = entries.find(texture.get());
  if (found != entries.end()) {
    if (found->second.source.lock() == texture) return found->second.gl;
    // A texture that died may leave its address to a new one: that one is uploaded afresh.
    Free(found->second);
    found->second.source = texture;
    Upload(texture, form, found->second);
    return found->second.gl;
  }
  Entry& entry = entries[texture.get()];
  entry.source = texture;
  Upload(texture, form, entry);
  return entry.gl;
}

size_t GlTextureCache::bytesOnCpu() const {
  size_t total = prepared_.bytes();
  for (const auto& [texture, entry] : masks_) total += entry.coverage.size();
  return total;
}

void GlTextureCache::Commit() {
  if (aheadAtCommit_) {
    aheadAtCommit_ = false;
    UploadAhead(kAheadAtCommitBytes);
  }
  colourAtlas_.Commit();
  maskAtlas_.Commit();
}

void GlTextureCache::ReleaseDead() {
  // The uploads' working room (a texture converted, its mip levels, the image being placed)
  // goes once a frame uploads nothing: a steady frame needs none of it.
  if (uploads_ == uploadsSeen_ && holdsScratch_) FreeScratch();
  uploadsSeen_ = uploads_;
  if (++framesSinceSweep_ < kSweepInterval) return;
  framesSinceSweep_ = 0;
  for (Entries* entries :
       {&colours_, &tiles_, &repeating_, &masks_, &magnified_, &magnifiedRepeating_})
    for (auto it = entries->begin(); it != entries->end();) {
      if (it->second.source.expired()) {
        Free(it->second);
        it = entries->erase(it);
      } else {
        ++it;
      }
    }
}

void GlTextureCache::FreeScratch() {
  image_ = TextureImage();
  for (std::vector<uint8_t>* scratch : {&converted_, &resampled_, &chain_})
    std::vector<uint8_t>().swap(*scratch);
  holdsScratch_ = false;
  ReturnFreedMemory();
}

// Gives back what the entry holds. For an atlas entry gl.id names the whole atlas, shared with
// other textures, so only the block is released; a borrowed white is left alone for the same
// reason. The entry is then reset except for its source, ready to be filled again or erased.
void GlTextureCache::Free(Entry& entry) {
  if (entry.atlas) {
    entry.atlas->Release(entry.block);
  } else if (entry.gl.id && !entry.borrowed) {
    device_.gl.DeleteTextures(1, &entry.gl.id);
  }
  std::weak_ptr<const engine::Texture2D> source = std::move(entry.source);
  entry = Entry();
  entry.source = std::move(source);
}

void GlTextureCache::Adopt(PreparedTextures&& prepared) {
  prepared_ = std::move(prepared);
  aheadAtCommit_ = true;
}

void GlTextureCache::UploadAhead(size_t bytes) {
  const size_t before = prepared_.bytes();
  if (before == 0) return;
  while (before - prepared_.bytes() < bytes) {
    int channels = 0;
    const engine::TexturePtr texture = prepared_.Next(channels);
    if (!texture) break;
    if (channels == 1) {
      GetMask(texture);
    } else {
      Get(texture);
    }
    // Taken by the upload, unless that form was up already.
    prepared_.Drop(texture.get());
  }
  // Once the last is up, what the images held goes back to the system before the frame draws.
  if (prepared_.bytes() == 0) ReturnFreedMemory();
}

void GlTextureCache::ReturnFreedMemory() {
  // glibc keeps freed blocks in its heap, where what is allocated next would grow past them.
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void GlTextureCache::Upload(const engine::TexturePtr& texture, Form form, Entry& entry) {
  ++uploads_;
  holdsScratch_ = true;
  const int channels = form == Form::Mask ? 1 : 4;
  const bool magnified = form == Form::Magnified || form == Form::MagnifiedRepeating;
  const bool alone = form == Form::Repeating || magnified;
  // An image made ahead on the loading thread, or one made now from the texture's pixels.
  bool made = form != Form::Tile && !alone && prepared_.Take(texture, channels, image_);
  if (!made) {
    if (texture->pixels().empty()) {
      assert(!"a texture's pixels were released, and it is drawn in a form not made ahead");
      entry.gl = form == Form::Mask ? whiteMask_ : white_;
      entry.borrowed = true;
      return;
    }
    bool hasAlpha = false;
    TextureImage::Convert(*texture, channels, converted_, hasAlpha);
    TextureAtlas& atlas = form == Form::Mask ? maskAtlas_ : colourAtlas_;
    if (alone || !Fits(atlas, texture->width(), texture->height())) {
      UploadAlone(converted_.data(), texture->width(), texture->height(), channels, form, entry.gl);
      entry.gl.hasAlpha = hasAlpha;
      if (form == Form::Mask)
        KeepCoverage(converted_.data(), texture->width(), texture->height(), TexelWindow{}, entry);
      return;
    }
    image_.Make(converted_.data(), texture->width(), texture->height(), channels, hasAlpha,
                form == Form::Tile);
  }
  TextureAtlas& atlas = form == Form::Mask ? maskAtlas_ : colourAtlas_;
  if (!Fits(atlas, image_.width, image_.height) || !PlaceInAtlas(atlas, entry)) {
    image_.Texels(converted_);
    UploadAlone(converted_.data(), image_.width, image_.height, channels, form, entry.gl);
    entry.gl.hasAlpha = image_.hasAlpha;
  }
  if (form == Form::Mask) {
    // The block's second level is plenty for a shadow's blur.
    constexpr int room = TextureAtlas::kRoom;
    KeepCoverage(image_.levels[1].data(), image_.blockWidth / 2, image_.blockHeight / 2,
                 {room / 2.0f, room / 2.0f, static_cast<float>(room + image_.width) / 2.0f,
                  static_cast<float>(room + image_.height) / 2.0f},
                 entry);
  }
}

// Up to half the atlas side is accepted: 1024 texels in a 2048 atlas. The room around the image is
// not counted, so Place may still refuse.
bool GlTextureCache::Fits(const TextureAtlas& atlas, int width, int height) {
  return width <= atlas.side() / 2 && height <= atlas.side() / 2;
}

// On false the entry is untouched, and Upload can go on to fill it another way.
bool GlTextureCache::PlaceInAtlas(TextureAtlas& atlas, Entry& entry) {
  TextureAtlas::Block block;
  if (!atlas.Place(image_.width, image_.height, block)) return false;
  const uint8_t* levels[TextureAtlas::kExactLevels];
  for (int level = 0; level < TextureAtlas::kExactLevels; ++level)
    levels[level] = image_.levels[level].data();
  atlas.Write(block, levels);

  GlTexture& out = entry.gl;
  out = GlTexture();
  out.id = atlas.id();
  constexpr int room = TextureAtlas::kRoom;
  const auto side = static_cast<float>(atlas.side());
  // Scale first, then offset: a 512-texel image in a 2048 atlas has a scale of 0.25, and u = 0
  // lands just past the block's room, on the image's first column.
  out.uvRect = {static_cast<float>(image_.width) / side, static_cast<float>(image_.height) / side,
                static_cast<float>(block.x + room) / side,
                static_cast<float>(block.y + room) / side};
  out.width = image_.width;
  out.height = image_.height;
  out.hasAlpha = image_.hasAlpha;
  out.opaque = image_.opaque;
  // A non-null atlas is what tells Free to release a block instead of deleting a texture, so it is
  // set only once the block is really held.
  entry.atlas = &atlas;
  entry.block = block;
  return true;
}

void GlTextureCache::KeepCoverage(const uint8_t* texels, int width, int height, TexelWindow window,
                                  Entry& entry) {
  // Copied, because the texels passed in belong to buffers that the next upload overwrites.
  entry.coverage.assign(texels, texels + static_cast<size_t>(width) * static_cast<size_t>(height));
  entry.coverageWidth = width;
  entry.coverageHeight = height;
  entry.coverageWindow = window;
}

// The result is the one member coverage_, overwritten by the next call, and its texels point into
// the entry, so use it before asking for another mask or releasing dead ones. A mask that borrowed
// the white has no coverage and gives null.
const MaskCoverage* GlTextureCache::CoverageOf(const engine::TexturePtr& mask) {
  if (!mask) return nullptr;
  GetMask(mask);
  auto found = masks_.find(mask.get());
  if (found == masks_.end() || found->second.coverage.empty()) return nullptr;
  const Entry& entry = found->second;
  coverage_ = {entry.coverage.data(), entry.coverageWidth, entry.coverageHeight,
               entry.coverageWindow};
  return &coverage_;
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
  const bool magnified = form == Form::Magnified || form == Form::MagnifiedRepeating;
  if (magnified) {
    UploadLevel(pixels, uploadWidth, uploadHeight, channels, out.opaque);
  } else {
    UploadMipmaps(pixels, uploadWidth, uploadHeight, channels, out.opaque);
  }
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                   magnified ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A tile too large for the atlas wraps around on its own, which serves as well.
  out.repeats = form == Form::Repeating || form == Form::Tile || form == Form::MagnifiedRepeating;
  GLint wrap = out.repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GlTexture GlTextureCache::WhiteIn(TextureAtlas& atlas) {
  const uint8_t white[4] = {255, 255, 255, 255};
  // Four white bytes serve either atlas, whether it reads one channel or four.
  image_.Make(white, 1, 1, atlas.channels(), false);
  Entry entry;
  // The local entry is dropped without Free, so the block stays taken as long as the atlas lives.
  PlaceInAtlas(atlas, entry);
  // Read at the block's middle whatever the coordinates: every level there is white.
  GlTexture solid = entry.gl;
  const engine::Vector4 at = solid.uvRect;
  // A scale of zero cancels u and v, leaving the offset alone: for a texel starting at 8 in a 1024
  // atlas, 8.5 / 1024.
  solid.uvRect = {0, 0, at.z + at.x * 0.5f, at.w + at.y * 0.5f};
  solid.opaque = OpaqueArea::Everywhere();
  solid.white = true;
  return solid;
}

void GlTextureCache::UploadLevel(const uint8_t* pixels, int width, int height, int channels,
                                 OpaqueArea& opaque) {
  opaque.Measure(pixels + channels - 1, width, height, channels, 1);
  const GLenum format = channels == 1 ? GL_ALPHA : GL_RGBA;
  device_.gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  device_.gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                        GL_UNSIGNED_BYTE, pixels);
}

void GlTextureCache::UploadMipmaps(const uint8_t* pixels, int width, int height, int channels,
                                   OpaqueArea& opaque) {
  // Every smaller level into one buffer first, each a box filter of the one before.
  const auto texel = static_cast<size_t>(channels);
  levels_.clear();
  size_t total = 0;
  // Runs until both sides are 1, as a mipmapping filter needs the full chain. An RGBA image of 8
  // by 2 gives 4 by 1, 2 by 1 and 1 by 1 at offsets 0, 16 and 24, 28 bytes in all; a 1 by 1 image
  // adds no level.
  for (int w = width, h = height; w > 1 || h > 1;) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    levels_.push_back({w, h, total});
    total += static_cast<size_t>(w) * static_cast<size_t>(h) * texel;
  }
  // Sized once before filling, since `from` points into this buffer and growing it later could
  // move the data.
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
  // Starting at the last byte and stepping by `channels` visits alpha alone: byte 3 of each RGBA
  // texel, byte 0 of a mask's.
  opaque.Measure(pixels + texel - 1, width, height, channels, levelCount);
  for (const Level& level : levels_)
    opaque.Measure(chain_.data() + level.offset + texel - 1, level.width, level.height, channels,
                   levelCount);

  // Smallest first: a software driver then sizes its storage once instead of at every level.
  const GlApi& gl = device_.gl;
  const GLenum format = channels == 1 ? GL_ALPHA : GL_RGBA;
  // Rows are tightly packed. With GL's default alignment of 4, a one-channel row of 2 bytes would
  // be read as if padded to 4.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Entry i of levels_ is mip level i + 1, since level 0 is not in the list.
  for (size_t i = levels_.size(); i-- > 0;)
    gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), static_cast<GLint>(format),
                  levels_[i].width, levels_[i].height, 0, format, GL_UNSIGNED_BYTE,
                  chain_.data() + levels_[i].offset);
  // Rows go up from the bottom in Texture2D and in GL alike: no flip.
  gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                GL_UNSIGNED_BYTE, pixels);
}

}  // namespace platform::gles
