// Gathers textured, coloured quads that share a texture and a space into one draw call: the UI
// images, the slider's fill, text glyphs, sprites and particles. A change of either draws what
// was gathered first. Vertices are placed by the caller (pixels for the screen, world units
// for the world) and carry premultiplied colours; a glyph's carry its distance edge as params.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "platform/gles/QuadIndices.h"
#include "platform/gles/ShaderPrograms.h"

namespace platform::gles {

struct BatchVertex {
  float x, y, z;
  float u, v;
  uint8_t r, g, b, a;  // premultiplied
  float param0, param1;
};

enum class BatchSpace { Screen, World };

class QuadBatch {
 public:
  static constexpr int kMaxQuads = 4096;  // per draw call

  QuadBatch(GlDevice& device, ShaderPrograms& programs, const QuadIndices& indices);
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;
  ~QuadBatch();

  // The matrices of the two spaces for this frame; draws what was gathered first.
  void SetMatrices(const engine::Matrix4x4& screen, const engine::Matrix4x4& world);
  // Quads added next use these; a change draws what was gathered.
  void Use(GLuint texture, BatchSpace space);
  // Corners in order: bottom-left, bottom-right, top-left, top-right.
  void Add(const BatchVertex& bottomLeft, const BatchVertex& bottomRight,
           const BatchVertex& topLeft, const BatchVertex& topRight);
  void Flush();
  // Screen pixels to clip space, as this frame's screen-space quads are drawn.
  const engine::Matrix4x4& screenMatrix() const { return screen_; }

 private:
  GlDevice& device_;
  ShaderPrograms& programs_;
  const QuadIndices& indices_;
  GLuint vertexBuffer_ = 0;
  std::vector<BatchVertex> vertices_;  // capacity kept from frame to frame
  engine::Matrix4x4 screen_;
  engine::Matrix4x4 world_;
  GLuint texture_ = 0;
  BatchSpace space_ = BatchSpace::Screen;
};

}  // namespace platform::gles
