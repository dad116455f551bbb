/*
 * Builds the padded atlas block of a texture from its texels, with its smaller levels, and
 * measures where each level is opaque. Making an image from a texture first converts the texels,
 * then hands them to the overload that takes raw texels. That one fills the first level, halves
 * each later level from the one before and measures them all last, so the order of the steps
 * matters. Reading the texels back undoes only the padding: premultiplied colour or a mask stays
 * as converted.
 */
#include "platform/gles/TextureImage.h"

#include <algorithm>
#include <cstring>

#include "platform/gles/MipLevel.h"

namespace platform::gles {

void TextureImage::Convert(const engine::Texture2D& texture, int channels,
                           std::vector<uint8_t>& out, bool& hasAlpha) {
  const std::vector<uint8_t>& source = texture.pixels();
  hasAlpha = false;
  for (size_t i = 3; i < source.size() && !hasAlpha; i += 4) hasAlpha = source[i] != 255;
  if (channels == 1) {
    out.resize(source.size() / 4);
    // Without transparency the mask is the texel's first byte alone, not a mix of the three
    // colours: (200, 10, 10, 255) gives 200.
    const size_t from = hasAlpha ? 3 : 0;
    for (size_t i = 0; i < out.size(); ++i) out[i] = source[i * 4 + from];
    return;
  }
  // An opaque texture is its own premultiplied copy.
  out.resize(source.size());
  if (!hasAlpha) {
    std::copy(source.begin(), source.end(), out.begin());
    return;
  }
  for (size_t i = 0; i + 3 < source.size(); i += 4) {
    const unsigned alpha = source[i + 3];
    // Adding 127 rounds to the nearest: 201 at alpha 128 is 25728 / 255, which would cut to 100,
    // and becomes 101.
    out[i] = static_cast<uint8_t>((source[i] * alpha + 127) / 255);
    out[i + 1] = static_cast<uint8_t>((source[i + 1] * alpha + 127) / 255);
    out[i + 2] = static_cast<uint8_t>((source[i + 2] * alpha + 127) / 255);
    out[i + 3] = static_cast<uint8_t>(alpha);
  }
}

// The alpha flag travels beside the texels because a mask cannot tell it: the grey of an opaque
// texture also has bytes below 255.
void TextureImage::Make(const engine::Texture2D& texture, int texelChannels) {
  std::vector<uint8_t> texels;
  bool alpha = false;
  Convert(texture, texelChannels, texels, alpha);
  Make(texels.data(), texture.width(), texture.height(), texelChannels, alpha);
}

void TextureImage::Make(const uint8_t* texels, int texelsWidth, int texelsHeight, int texelChannels,
                        bool alpha, bool wrapped) {
  width = texelsWidth;
  height = texelsHeight;
  channels = texelChannels;
  hasAlpha = alpha;
  // A width of 100 gives a block of 120: 8 texels of room on the left and 12 on the right.
  blockWidth = TextureAtlas::BlockSide(width);
  blockHeight = TextureAtlas::BlockSide(height);
  const auto texel = static_cast<size_t>(channels);
  constexpr int room = TextureAtlas::kRoom;
  // The first level of the block: the texture, with its edge texels (or the opposite edge's)
  // repeated all round.
  auto source = [wrapped](int at, int size) {
    // `%` keeps the sign of a negative `at`, hence the added size: at -3 of 100, wrapping reads 97
    // and clamping reads 0. The size must be at least 1.
    return wrapped ? ((at % size) + size) % size : std::clamp(at, 0, size - 1);
  };
  std::vector<uint8_t>& first = levels[0];
  first.resize(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight) * texel);
  for (int y = 0; y < blockHeight; ++y) {
    const uint8_t* row =
        texels + static_cast<size_t>(source(y - room, height)) * static_cast<size_t>(width) * texel;
    uint8_t* to = first.data() + static_cast<size_t>(y) * static_cast<size_t>(blockWidth) * texel;
    for (int x = 0; x < blockWidth; ++x)
      std::memcpy(to + static_cast<size_t>(x) * texel,
                  row + static_cast<size_t>(source(x - room, width)) * texel, texel);
  }
  for (int level = 1; level < TextureAtlas::kExactLevels; ++level) {
    // Block sides are multiples of 8, so three halvings leave no remainder: 120, 60, 30, 15.
    const int w = blockWidth >> (level - 1), h = blockHeight >> (level - 1);
    levels[level].resize(static_cast<size_t>(w / 2) * static_cast<size_t>(h / 2) * texel);
    HalveLevel(levels[level - 1].data(), w, h, channels, levels[level].data());
  }
  // Coverage is the last byte of a texel. The smaller levels mix in the atlas's neighbours.
  opaque = OpaqueArea();
  for (int level = 0; level < TextureAtlas::kExactLevels; ++level) {
    const float scale = static_cast<float>(1 << level);
    // The texture's edges in this level's texels, which may be fractions: for a width of 100,
    // level 3 spans 1 to 13.5.
    TexelWindow window{room / scale, room / scale, static_cast<float>(room + width) / scale,
                       static_cast<float>(room + height) / scale};
    opaque.Measure(levels[level].data() + texel - 1, blockWidth >> level, blockHeight >> level,
                   channels, TextureAtlas::kExactLevels, window);
  }
  opaque.EndAtMeasuredLevels();
}

// Copies row by row, since block rows are longer than the texture's: with a block 120 wide, the
// first row starts at texel 8 * 120 + 8 = 968.
void TextureImage::Texels(std::vector<uint8_t>& out) const {
  const auto texel = static_cast<size_t>(channels);
  const size_t rowBytes = static_cast<size_t>(width) * texel;
  out.resize(rowBytes * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * rowBytes,
                levels[0].data() + (static_cast<size_t>(y + TextureAtlas::kRoom) *
                                        static_cast<size_t>(blockWidth) +
                                    TextureAtlas::kRoom) *
                                       texel,
                rowBytes);
}

size_t TextureImage::bytes() const {
  size_t total = 0;
  for (const std::vector<uint8_t>& level : levels) total += level.size();
  return total;
}

}  // namespace platform::gles
