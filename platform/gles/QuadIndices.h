// One index buffer that every batch of quads draws through: quad q is the two triangles of
// vertices 4q .. 4q + 3, given as bottom-left, bottom-right, top-left, top-right, wound
// clockwise on the screen (as the engine winds its front faces). A run of quads that starts
// at quad f draws from index 6f.
#pragma once

#include "platform/gles/GlDevice.h"

namespace platform::gles {

class QuadIndices {
 public:
  static constexpr int kMaxQuads = 16384;  // 65,536 vertices: indices stay 16-bit

  explicit QuadIndices(GlDevice& device);
  QuadIndices(const QuadIndices&) = delete;
  QuadIndices& operator=(const QuadIndices&) = delete;
  ~QuadIndices();

  // Draws `count` quads from quad `first` of the vertex buffer bound now.
  void Draw(int first, int count) const;

 private:
  GlDevice& device_;
  GLuint buffer_ = 0;
};

}  // namespace platform::gles
