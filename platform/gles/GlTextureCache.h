// Engine textures on the GPU: each Texture2D is uploaded the first time it is drawn and kept,
// keyed by its pointer, until the texture itself is gone. It has up to three forms:
// - colour (Get): premultiplied RGBA, as the renderer blends, clamped at its edges;
// - repeating (GetRepeating): the same, wrapping around, for tiled materials;
// - mask (GetMask): one alpha channel holding the mask: the texture's alpha where it has
//   transparency, else its grey.
// Every form gets mipmaps made on the CPU (cheaper at start-up than a software driver's first
// glGenerateMipmap) and knows where it is opaque at its first levels. Where the context cannot
// mipmap sides that are not powers of two (ES 2, WebGL 1), such a texture is resampled to the
// next powers of two first.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/math/Vector.h"
#include "platform/gles/GlDevice.h"
#include "platform/gles/OpaqueArea.h"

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
  static constexpr int kMaxSide = 2048;  // pixels; larger textures are resampled down

  explicit GlTextureCache(GlDevice& device);
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;
  ~GlTextureCache();

  // The GPU copy of `texture` in each form, uploaded on first sight; opaque white for null.
  const GlTexture& Get(const engine::TexturePtr& texture);
  const GlTexture& GetRepeating(const engine::TexturePtr& texture);
  const GlTexture& GetMask(const engine::TexturePtr& texture);
  // Frees the GPU copies of textures that no longer exist. Cheap; call once a frame.
  void ReleaseDead();

  int uploads() const { return uploads_; }
  size_t size() const { return colours_.size() + repeating_.size() + masks_.size(); }

 private:
  enum class Form { Colour, Repeating, Mask };
  struct Entry {
    std::weak_ptr<const engine::Texture2D> source;
    GlTexture gl;
  };
  using Entries = std::unordered_map<const engine::Texture2D*, Entry>;

  const GlTexture& Find(Entries& entries, const engine::TexturePtr& texture, Form form);
  void Upload(const engine::Texture2D& texture, Form form, GlTexture& out);
  // Uploads `pixels` (`channels` bytes a texel) as level 0 and every smaller level, each a box
  // filter of the one before, measuring the opaque area of the first levels on the way.
  void UploadMipmaps(const uint8_t* pixels, int width, int height, int channels,
                     OpaqueArea& opaque);

  GlDevice& device_;
  Entries colours_, repeating_, masks_;
  GlTexture white_, whiteMask_;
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
