// Engine textures on the GPU: each Texture2D is uploaded the first time it is drawn and kept,
// keyed by its pointer, until the texture itself is gone. It has up to three forms:
// - colour (Get): premultiplied RGBA, as the renderer blends, clamped at its edges;
// - repeating (GetRepeating): the same, wrapping around, for tiled materials;
// - mask (GetMask): one alpha channel holding the mask: the texture's alpha where it has
//   transparency, else its grey.
// Colours and masks go into one atlas each (TextureAtlas) where they fit, so that quads of
// different textures share draw calls; a GlTexture says where in its GL texture a texture
// lies. Every form gets mipmaps made on the CPU (cheaper at start-up than a software driver's
// first glGenerateMipmap) and knows where it is opaque at its first levels. Where the context
// cannot mipmap sides that are not powers of two (ES 2, WebGL 1), a texture of its own with
// such sides is resampled to the next powers of two first.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/math/Vector.h"
#include "platform/gles/GlDevice.h"
#include "platform/gles/OpaqueArea.h"
#include "platform/gles/TextureAtlas.h"

namespace platform::gles {

struct GlTexture {
  GLuint id = 0;
  // Where the texture lies in the GL texture `id`: its coordinate (u, v) is read at
  // (u * x + z, v * y + w).
  engine::Vector4 uvRect{1, 1, 0, 0};
  int width = 1, height = 1;  // texels of its first level, as uploaded
  bool hasAlpha = false;      // some texel is not opaque
  OpaqueArea opaque;
};

class GlTextureCache {
 public:
  static constexpr int kMaxSide = 2048;          // pixels; larger textures are resampled down
  static constexpr int kColourAtlasSide = 2048;  // texels, or the context's largest
  static constexpr int kMaskAtlasSide = 1024;

  explicit GlTextureCache(GlDevice& device);
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;
  ~GlTextureCache();

  // The GPU copy of `texture` in each form, uploaded on first sight; opaque white for null.
  const GlTexture& Get(const engine::TexturePtr& texture);
  const GlTexture& GetRepeating(const engine::TexturePtr& texture);
  const GlTexture& GetMask(const engine::TexturePtr& texture);
  // Brings the atlases' small mip levels up to date after uploads; call before drawing.
  void Commit();
  // Frees the GPU copies of textures that no longer exist. Cheap; call once a frame.
  void ReleaseDead();

  int uploads() const { return uploads_; }
  size_t size() const { return colours_.size() + repeating_.size() + masks_.size(); }

 private:
  enum class Form { Colour, Repeating, Mask };
  struct Entry {
    std::weak_ptr<const engine::Texture2D> source;
    GlTexture gl;
    TextureAtlas* atlas = nullptr;  // null: a GL texture of its own
    TextureAtlas::Block block;
  };
  using Entries = std::unordered_map<const engine::Texture2D*, Entry>;

  const GlTexture& Find(Entries& entries, const engine::TexturePtr& texture, Form form);
  void Upload(const engine::Texture2D& texture, Form form, Entry& entry);
  // Puts `pixels` into `atlas` with its first levels; false when there is no room.
  bool UploadToAtlas(const uint8_t* pixels, int width, int height, TextureAtlas& atlas,
                     Entry& entry);
  void UploadAlone(const uint8_t* pixels, int width, int height, int channels, Form form,
                   GlTexture& out);
  void Free(Entry& entry);
  // A texture of one white texel's colour: a block of the atlas, read at its middle.
  GlTexture WhiteIn(TextureAtlas& atlas);
  // Uploads `pixels` (`channels` bytes a texel) as level 0 and every smaller level, each a box
  // filter of the one before, measuring the opaque area of the first levels on the way.
  void UploadMipmaps(const uint8_t* pixels, int width, int height, int channels,
                     OpaqueArea& opaque);

  GlDevice& device_;
  TextureAtlas colourAtlas_;
  TextureAtlas maskAtlas_;
  Entries colours_, repeating_, masks_;
  GlTexture white_, whiteMask_;
  std::vector<uint8_t> blocks_[TextureAtlas::kExactLevels];  // one atlas block's levels
  std::vector<uint8_t> converted_;  // premultiplied or mask texels, reused by every upload
  std::vector<uint8_t> resampled_;
  struct Level {
    int width, height;
    size_t offset;  // into chain_
  };
  std::vector<Level> levels_;
  std::vector<uint8_t> chain_;   // every level below the first, largest first
  bool mipmapsAnySize_ = false;  // ES 3, desktop GL, or ES 2 with GL_OES_texture_npot
  int uploads_ = 0;
  int framesSinceSweep_ = 0;
};

}  // namespace platform::gles
