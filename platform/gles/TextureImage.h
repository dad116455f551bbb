// A texture as it goes into an atlas: premultiplied RGBA (or one mask channel: the alpha of a
// texture with transparency, else its grey), in its atlas block with the first mip levels
// (TextureAtlas), knowing where it is opaque (OpaqueArea). The texture cache makes one at a
// texture's first draw, or takes one made ahead of it on the loading thread
// (PreparedTextures).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "platform/gles/OpaqueArea.h"
#include "platform/gles/TextureAtlas.h"

namespace platform::gles {

struct TextureImage {
  int width = 0, height = 0;  // the texture's texels
  int channels = 4;           // 4: premultiplied RGBA; 1: a mask
  bool hasAlpha = false;      // some texel of the texture is not opaque
  int blockWidth = 0, blockHeight = 0;
  std::vector<uint8_t> levels[TextureAtlas::kExactLevels];  // the block's, largest first
  OpaqueArea opaque;

  // Some texture's texels, in the texture's rows (bottom first) and channels.
  static void Convert(const engine::Texture2D& texture, int channels, std::vector<uint8_t>& out,
                      bool& hasAlpha);
  // Makes the image of `texture` with `channels` channels.
  void Make(const engine::Texture2D& texture, int channels);
  // The same from texels already converted. `wrapped`: the room round the texture repeats the
  // texels across the opposite edge, as for a texture laid in tiles, instead of its own edge.
  void Make(const uint8_t* texels, int width, int height, int channels, bool hasAlpha,
            bool wrapped = false);
  // The texture's own texels at its first level, without the room round them.
  void Texels(std::vector<uint8_t>& out) const;
  // Bytes held.
  size_t bytes() const;
};

}  // namespace platform::gles
