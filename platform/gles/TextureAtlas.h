// One GL texture holding many small ones side by side, so that quads of different pictures
// share a draw call. Each texture gets a block of its own: the texture with room around it
// that repeats its edge texels (so sampling near its edge reads what clamping would), placed
// on a skyline, bottom-left first, at a multiple of kAlign texels. The first kExactLevels mip
// levels of a block are its own; the smaller ones are made from the whole atlas and so mix in
// the neighbours, which only a texture drawn at less than an eighth of its size would show.
// The texture cache puts every texture it can here (GlTextureCache).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gles/GlDevice.h"

namespace platform::gles {

class TextureAtlas {
 public:
  static constexpr int kAlign = 8;        // texels: blocks start and end on this grid
  static constexpr int kRoom = 8;         // texels of repeated edge around each texture
  static constexpr int kExactLevels = 4;  // levels 0 to 3 of a block are its own

  struct Block {
    int x = 0, y = 0;           // texels of level 0, multiples of kAlign
    int width = 0, height = 0;  // the block's, multiples of kAlign
  };

  // `channels`: 4 for premultiplied RGBA, 1 for an alpha mask.
  TextureAtlas(GlDevice& device, int side, int channels);
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;
  ~TextureAtlas();

  // The block size for a texture of `width` x `height` texels.
  static int BlockSide(int side) { return (side + 2 * kRoom + kAlign - 1) / kAlign * kAlign; }
  // Room for a block, reusing one a dead texture left where it fits; false when full.
  bool Place(int width, int height, Block& out);
  // Writes the block's first kExactLevels levels, each `channels` bytes a texel, rows from
  // the bottom; level l is (width >> l) x (height >> l).
  void Write(const Block& block, const uint8_t* const (&levels)[kExactLevels]);
  // Gives the block back for later textures.
  void Release(const Block& block);
  // Makes the smaller levels again when blocks were written. Call before drawing.
  void Commit();

  GLuint id() const { return id_; }
  int side() const { return side_; }
  int levelCount() const { return levelCount_; }
  int channels() const { return channels_; }

 private:
  struct Segment {
    int x, width, y;  // the skyline: level-0 texels
  };

  bool FromSkyline(int width, int height, Block& out);

  GlDevice& device_;
  const int side_;
  const int channels_;
  const int levelCount_;
  GLuint id_ = 0;
  std::vector<Segment> skyline_;
  std::vector<Segment> next_;
  std::vector<Block> free_;  // blocks of dead textures
  // The last exact level of the whole atlas, from which the smaller levels are made.
  std::vector<uint8_t> lastExact_;
  std::vector<uint8_t> scratch_, scratchOther_;
  bool dirty_ = false;
};

}  // namespace platform::gles
