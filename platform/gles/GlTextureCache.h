// Engine textures on the GPU: each Texture2D is uploaded the first time it is drawn and kept,
// keyed by its pointer, until the texture itself is gone. Uploads premultiply the colours by
// their alpha (the renderer blends premultiplied) and give every texture mipmaps, made on the
// CPU (cheaper at start-up than a software driver's first glGenerateMipmap). Where the context
// cannot mipmap sides that are not powers of two (ES 2, WebGL 1), such a texture is resampled
// to the next powers of two first.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "platform/gles/GlDevice.h"

namespace platform::gles {

struct GlTexture {
  GLuint id = 0;
  bool hasAlpha = false;  // some pixel is not opaque
  bool repeat = false;    // wraps around rather than clamping at the edge
};

class GlTextureCache {
 public:
  static constexpr int kMaxSide = 2048;  // pixels; larger textures are resampled down

  explicit GlTextureCache(GlDevice& device);
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;
  ~GlTextureCache();

  // The GPU copy of `texture`, uploaded on first sight; opaque white for null.
  GlTexture& Get(const engine::TexturePtr& texture);
  // Tiled materials wrap their texture around; the setting lives on the texture object.
  void SetRepeat(GlTexture& texture, bool repeat);
  // Frees the GPU copies of textures that no longer exist. Cheap; call once a frame.
  void ReleaseDead();

  int uploads() const { return uploads_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const engine::Texture2D> source;
    GlTexture gl;
  };

  void Upload(const engine::Texture2D& texture, GlTexture& out);
  // Uploads `pixels` as level 0 and every smaller level, each a box filter of the one before.
  void UploadMipmaps(const uint8_t* pixels, int width, int height);

  GlDevice& device_;
  std::unordered_map<const engine::Texture2D*, Entry> entries_;
  GlTexture white_;
  std::vector<uint8_t> premultiplied_;  // reused by every upload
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
