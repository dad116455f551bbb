// Draws a UI image whose material is "swatches" (EffectPrograms.h): the colour list in its
// "colorArray" as a row of round swatches over the image's rectangle, or their glow when the
// material has "_Glow". What the batch gathered before it is drawn first.
#pragma once

#include "engine/ui/Image.h"
#include "platform/gles/QuadBatch.h"
#include "platform/gles/QuadIndices.h"
#include "platform/gles/ShaderPrograms.h"

namespace platform::gles {

class SwatchDrawer {
 public:
  SwatchDrawer(GlDevice& device, EffectPrograms& programs, QuadBatch& batch,
               const QuadIndices& indices);
  SwatchDrawer(const SwatchDrawer&) = delete;
  SwatchDrawer& operator=(const SwatchDrawer&) = delete;
  ~SwatchDrawer();

  static bool Draws(const engine::Image& image);
  void Draw(const engine::Image& image);

 private:
  struct Vertex {
    float x, y, z, u, v;
  };

  GlDevice& device_;
  EffectPrograms& programs_;
  QuadBatch& batch_;
  const QuadIndices& indices_;
  GLuint buffer_ = 0;
  float colours_[SwatchProgram::kColours * 4] = {};
};

}  // namespace platform::gles
