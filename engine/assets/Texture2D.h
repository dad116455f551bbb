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
  const std::vector<uint8_t>& pixels() const { return rgba_; }

  // The pixel at (x, y), y counted from the bottom row; coordinates are clamped to the edge.
  Color GetPixel(int x, int y) const;

 private:
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
  std::string name_;
};

using TexturePtr = std::shared_ptr<const Texture2D>;

}  // namespace engine
