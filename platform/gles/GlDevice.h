// The renderer's one handle on the GL context: the entry points, the shading-language
// flavour, and the few bits of state the passes change often (program, textures, buffers,
// vertex arrays, front face, depth and blending), cached so that redundant changes never
// reach GL. It counts the draw calls of the frame. Every pass of the GL ES renderer draws
// through it.
#pragma once

#include <cstdint>

#include "platform/gles/DamageTracker.h"
#include "platform/gles/GlApi.h"

namespace platform::gles {

// Attribute locations, bound by name before every program is linked.
enum Attribute : GLuint {
  kAttribPosition = 0,
  kAttribUv = 1,
  kAttribColor = 2,
  kAttribParam = 3,
  kAttribBack = 4,
  kAttributeCount = 5
};

// How a draw meets the depth buffer. The world writes each thing's place in the painter's
// order as its depth: opaque parts test and write it, blended parts only test it, and what is
// drawn over the world (the canvases, particles) ignores it.
enum class DepthMode { Off, Test, TestAndWrite };

class GlDevice {
 public:
  GlDevice(const GlApi& gl, GlFlavour flavour);
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  const GlApi& gl;
  const GlFlavour flavour;
  // Whether the context has a depth buffer; without one the world is drawn all blended, in
  // painter's order, which looks the same and costs more.
  const bool hasDepth;
  // Whether the context has a stencil buffer, which UI masks need; without one a mask draws
  // its image and clips nothing.
  const bool hasStencil;

  // Sets the state every frame starts from, clears the colour to `clear`, the depth to the
  // farthest and the stencil to 0, and zeroes the frame's counts. With `only`, the clear and
  // everything drawn until the next frame touch only the pixels inside it.
  void BeginFrame(int width, int height, const float clear[3], const PixelRect* only = nullptr);

  void UseProgram(GLuint program);
  void BindTexture(int unit, GLuint texture);
  // Binds `texture` on unit 0 and makes that unit the active one, for the calls that fill or
  // set up the texture bound there.
  void SelectTexture(GLuint texture);
  void BindArrayBuffer(GLuint buffer);
  void BindIndexBuffer(GLuint buffer);
  // Enables exactly the attributes in `mask` (bit i: attribute i).
  void EnableAttributes(uint32_t mask);
  // Triangles wound clockwise on the screen face the viewer unless `mirrored`.
  void SetMirrored(bool mirrored);
  void SetDepth(DepthMode mode);
  // Premultiplied blending over what is drawn, or plain writes for opaque draws.
  void SetBlending(bool blend);
  void DrawTriangles(GLsizei indexCount, const void* firstIndex);

  // For a frame that draws nothing.
  void ZeroCounts() { drawCalls_ = triangles_ = 0; }
  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }

 private:
  static constexpr int kTextureUnits = 2;

  GLuint program_ = 0;
  GLuint textures_[kTextureUnits] = {};
  int activeUnit_ = -1;
  GLuint arrayBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  uint32_t attributes_ = 0;
  int mirrored_ = -1;  // unknown until first set
  DepthMode depth_ = DepthMode::Off;
  bool blending_ = true;
  int drawCalls_ = 0;
  int triangles_ = 0;
};

}  // namespace platform::gles
