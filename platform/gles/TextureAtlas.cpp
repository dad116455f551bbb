/*
 * Packs blocks into one mipmapped GL texture and keeps its mip chain in step with them. A block
 * goes first into a released one that is large enough, else onto the skyline, the list of heights
 * up to which each stretch of x is used. A write uploads the block's exact levels at once and
 * copies the last of them into a CPU picture of the whole atlas, which a commit then halves level
 * by level. Between a write and the next commit the smaller levels are out of date.
 */
#include "platform/gles/TextureAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/gles/MipLevel.h"

namespace platform::gles {

namespace {

// Counts the levels down to a side of 1: a side of 1024 gives 11, a side of 1 gives 1.
int LevelsOf(int side) {
  int levels = 1;
  while ((side >> (levels - 1)) > 1) ++levels;
  return levels;
}

}  // namespace

TextureAtlas::TextureAtlas(GlDevice& device, int side, int channels)
    : device_(device), side_(side), channels_(channels), levelCount_(LevelsOf(side)) {
  const GlApi& gl = device_.gl;
  const GLenum format = channels == 1 ? GL_ALPHA : GL_RGBA;
  gl.GenTextures(1, &id_);
  device_.SelectTexture(id_);
  // Smallest first: a software driver then sizes its storage once instead of at every level.
  for (int level = levelCount_; level-- > 0;)
    gl.TexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(format), std::max(1, side >> level),
                  std::max(1, side >> level), 0, format, GL_UNSIGNED_BYTE, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const int exactSide = side >> (kExactLevels - 1);
  lastExact_.assign(static_cast<size_t>(exactSide) * static_cast<size_t>(exactSide) *
                        static_cast<size_t>(channels),
                    0);
  skyline_.push_back({0, side, 0});
  dirty_ = true;  // the smaller levels start as the empty atlas
}

TextureAtlas::~TextureAtlas() {
  device_.gl.DeleteTextures(1, &id_);
}

bool TextureAtlas::Place(int width, int height, Block& out) {
  const int blockWidth = BlockSide(width), blockHeight = BlockSide(height);
  auto best = free_.end();
  // Best fit by area. The block found is handed out at its full size, so `out` can be larger than
  // what was asked for.
  for (auto it = free_.begin(); it != free_.end(); ++it)
    if (it->width >= blockWidth && it->height >= blockHeight &&
        (best == free_.end() || it->width * it->height < best->width * best->height))
      best = it;
  if (best != free_.end()) {
    out = *best;
    free_.erase(best);
    return true;
  }
  return FromSkyline(blockWidth, blockHeight, out);
}

bool TextureAtlas::FromSkyline(int width, int height, Block& out) {
  int bestX = -1, bestY = side_;
  // Segments run left to right and cover the whole side. A block rests on the highest segment
  // under it, and on equal heights the leftmost place wins. With a side of 64, a height of 24 up
  // to x 16 and 0 beyond, a 24 x 16 block goes to (16, 0).
  for (size_t i = 0; i < skyline_.size(); ++i) {
    const int x = skyline_[i].x;
    if (x + width > side_) break;
    int y = 0;
    for (size_t j = i; j < skyline_.size() && skyline_[j].x < x + width; ++j)
      y = std::max(y, skyline_[j].y);
    if (y + height <= side_ && y < bestY) {
      bestX = x;
      bestY = y;
    }
  }
  if (bestX < 0) return false;
  out = {bestX, bestY, width, height};
  // The block's top replaces the skyline under it; what sticks out either side stays.
  const int right = bestX + width;
  next_.clear();
  for (const Segment& s : skyline_)
    if (s.x < bestX) next_.push_back({s.x, std::min(s.x + s.width, bestX) - s.x, s.y});
  // In that example the new heights are 24 up to x 16, 16 up to x 40 and 0 up to x 64.
  next_.push_back({bestX, width, bestY + height});
  for (const Segment& s : skyline_)
    if (s.x + s.width > right)
      next_.push_back({std::max(s.x, right), s.x + s.width - std::max(s.x, right), s.y});
  skyline_.clear();
  for (const Segment& s : next_) {
    if (!skyline_.empty() && skyline_.back().y == s.y) {
      skyline_.back().width += s.width;
    } else {
      skyline_.push_back(s);
    }
  }
  return true;
}

void TextureAtlas::Write(const Block& block, const uint8_t* const (&levels)[kExactLevels]) {
  const GlApi& gl = device_.gl;
  const GLenum format = channels_ == 1 ? GL_ALPHA : GL_RGBA;
  device_.SelectTexture(id_);
  // Rows are tightly packed: a mask block 24 wide has rows of 3 bytes at level 3, which GL's
  // default alignment of 4 would misread.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int level = 0; level < kExactLevels; ++level)
    gl.TexSubImage2D(GL_TEXTURE_2D, level, block.x >> level, block.y >> level, block.width >> level,
                     block.height >> level, format, GL_UNSIGNED_BYTE, levels[level]);
  // Keep the last exact level for the smaller ones.
  const int shift = kExactLevels - 1;
  const int exactSide = side_ >> shift;
  const auto texel = static_cast<size_t>(channels_);
  const size_t rowBytes = static_cast<size_t>(block.width >> shift) * texel;
  for (int row = 0; row < (block.height >> shift); ++row) {
    // For a side of 1024 the picture is 128 wide, so a block at (16, 8) starts at texel 1 * 128 +
    // 2 = 130.
    const size_t to =
        (static_cast<size_t>((block.y >> shift) + row) * static_cast<size_t>(exactSide) +
         static_cast<size_t>(block.x >> shift)) *
        texel;
    std::memcpy(lastExact_.data() + to, levels[shift] + static_cast<size_t>(row) * rowBytes,
                rowBytes);
  }
  dirty_ = true;
}

void TextureAtlas::Release(const Block& block) {
  free_.push_back(block);
}

void TextureAtlas::Commit() {
  if (!dirty_) return;
  dirty_ = false;
  const GlApi& gl = device_.gl;
  const GLenum format = channels_ == 1 ? GL_ALPHA : GL_RGBA;
  device_.SelectTexture(id_);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const auto texel = static_cast<size_t>(channels_);
  int fromSide = side_ >> (kExactLevels - 1);
  const uint8_t* from = lastExact_.data();
  for (int level = kExactLevels; level < levelCount_; ++level) {
    const int side = std::max(1, fromSide / 2);
    // Each level is read from the one before, so odd and even levels take turns with two buffers;
    // resizing or filling a single one would destroy the source.
    std::vector<uint8_t>& to = level % 2 ? scratch_ : scratchOther_;
    to.resize(static_cast<size_t>(side) * static_cast<size_t>(side) * texel);
    HalveLevel(from, fromSide, fromSide, channels_, to.data());
    gl.TexSubImage2D(GL_TEXTURE_2D, level, 0, 0, side, side, format, GL_UNSIGNED_BYTE, to.data());
    from = to.data();
    fromSide = side;
  }
}

}  // namespace platform::gles
