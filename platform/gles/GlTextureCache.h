// Engine textures on the GPU: each Texture2D is uploaded the first time it is drawn and kept,
// keyed by its pointer, until the texture itself is gone. It has up to three forms:
// - colour (Get): premultiplied RGBA, as the renderer blends, clamped at its edges;
// - tile (GetTile): the same, for a texture laid in tiles quad by quad: in the atlas, its
//   room filled across the opposite edge, so that sampling at a tile's edge reads on into
//   the next tile;
// - repeating (GetRepeating): the same as a GL texture of its own that wraps around, for
//   tiled meshes the world pass does not cut into tiles;
// - mask (GetMask): one alpha channel holding the mask: the texture's alpha where it has
//   transparency, else its grey;
// - magnified (GetMagnified): the colour form as a GL texture of its own with one level, read
//   linear, for a texture drawn no smaller than its texels (the desk, the page shadows): it
//   reads what the mipmapped forms read there, at a cost a software driver's sampler finds
//   much lower; clamped at its edges, or wrapping around for a texture laid in tiles.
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
#include "platform/gles/PreparedTextures.h"
#include "platform/gles/TextureAtlas.h"
#include "platform/gles/TextureImage.h"

namespace platform::gles {

struct GlTexture {
  GLuint id = 0;
  // Where the texture lies in the GL texture `id`: its coordinate (u, v) is read at
  // (u * x + z, v * y + w).
  engine::Vector4 uvRect{1, 1, 0, 0};
  int width = 1, height = 1;  // texels of its first level, as uploaded
  bool hasAlpha = false;      // some texel is not opaque
  bool repeats = false;       // `id` wraps around: a texture of its own, in the repeating form
  bool white = false;         // white all over: a sample of it changes nothing
  OpaqueArea opaque;
};

// A mask's coverage at a small size, for the page shadows to blur: one byte a texel, rows from
// the bottom, the mask lying at `window` among them.
struct MaskCoverage {
  const uint8_t* texels = nullptr;
  int width = 0, height = 0;
  TexelWindow window;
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
  const GlTexture& GetTile(const engine::TexturePtr& texture);
  const GlTexture& GetRepeating(const engine::TexturePtr& texture);
  const GlTexture& GetMask(const engine::TexturePtr& texture);
  // Null when it cannot be made: its pixels were released before it was drawn so.
  const GlTexture* GetMagnified(const engine::TexturePtr& texture, bool repeats);
  // The coverage of mask `mask`, uploading it first; null for none.
  const MaskCoverage* CoverageOf(const engine::TexturePtr& mask);
  // Takes images made ahead of the textures' first draw.
  void Adopt(PreparedTextures&& prepared);
  // Brings the atlases' small mip levels up to date after uploads; call before drawing.
  void Commit();
  // Frees the GPU copies of textures that no longer exist. Cheap; call once a frame.
  void ReleaseDead();

  int uploads() const { return uploads_; }
  // Texture data held on the CPU: images made ahead and not uploaded yet, masks' coverage.
  size_t bytesOnCpu() const;
  size_t size() const {
    return colours_.size() + tiles_.size() + repeating_.size() + masks_.size() + magnified_.size() +
           magnifiedRepeating_.size();
  }

 private:
  enum class Form { Colour, Tile, Repeating, Mask, Magnified, MagnifiedRepeating };
  struct Entry {
    std::weak_ptr<const engine::Texture2D> source;
    GlTexture gl;
    TextureAtlas* atlas = nullptr;  // null: a GL texture of its own
    TextureAtlas::Block block;
    bool borrowed = false;          // `gl` is a white texture's, not its own
    std::vector<uint8_t> coverage;  // a mask's, small
    int coverageWidth = 0, coverageHeight = 0;
    TexelWindow coverageWindow;
  };
  using Entries = std::unordered_map<const engine::Texture2D*, Entry>;

  const GlTexture& Find(Entries& entries, const engine::TexturePtr& texture, Form form);
  void Upload(const engine::TexturePtr& texture, Form form, Entry& entry);
  static bool Fits(const TextureAtlas& atlas, int width, int height);
  // Puts image_ into `atlas`; false when there is no room.
  bool PlaceInAtlas(TextureAtlas& atlas, Entry& entry);
  void KeepCoverage(const uint8_t* texels, int width, int height, TexelWindow window, Entry& entry);
  void UploadAlone(const uint8_t* pixels, int width, int height, int channels, Form form,
                   GlTexture& out);
  void Free(Entry& entry);
  // A texture of one white texel's colour: a block of the atlas, read at its middle.
  GlTexture WhiteIn(TextureAtlas& atlas);
  // Uploads `pixels` (`channels` bytes a texel) as level 0 and every smaller level, each a box
  // filter of the one before, measuring the opaque area of the first levels on the way.
  void UploadMipmaps(const uint8_t* pixels, int width, int height, int channels,
                     OpaqueArea& opaque);
  // Uploads `pixels` as the only level, measuring its opaque area.
  void UploadLevel(const uint8_t* pixels, int width, int height, int channels, OpaqueArea& opaque);

  GlDevice& device_;
  TextureAtlas colourAtlas_;
  TextureAtlas maskAtlas_;
  Entries colours_, tiles_, repeating_, masks_, magnified_, magnifiedRepeating_;
  GlTexture white_, whiteMask_;
  PreparedTextures prepared_;
  TextureImage image_;  // the one being uploaded; its storage is reused
  MaskCoverage coverage_;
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
