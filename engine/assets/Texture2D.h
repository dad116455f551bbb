// A 2D texture: RGBA8 pixels in rows from the bottom up (texture coordinate v = 0 is the first
// row), with its size. Levels, sprites and materials share textures through shared_ptr; the
// renderer uploads each one once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Texture2D {
 public:
  Texture2D(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }  // the file it came from, for messages
  // Empty once released.
  const std::vector<uint8_t>& pixels() const { return rgba_; }

  // The pixel at (x, y), y counted from the bottom row; coordinates are clamped to the edge.
  // Reading a released texture is a programming error.
  Color GetPixel(int x, int y) const;

  // Frees the CPU copy of the pixels of a texture that is only drawn, once the renderer has a
  // copy of its own (TextureCache::ForEachDrawnOnly): the texture keeps its size and name, and
  // takes no memory of the CPU's any more.
  void ReleasePixels() const;
  // Gives a released texture its pixels again, decoded once more from its file, for a renderer
  // that must make its GPU copy anew (the browser lost its GL context): false, changing
  // nothing, when `rgba` is not of its size.
  bool RestorePixels(std::vector<uint8_t> rgba) const;

 private:
  int width_;
  int height_;
  mutable std::vector<uint8_t> rgba_;  // a copy for reading, dropped when only drawn
  std::string name_;
};

using TexturePtr = std::shared_ptr<const Texture2D>;

}  // namespace engine
