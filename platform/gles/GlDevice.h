// The renderer's one handle on the GL context: the entry points, the shading-language
// flavour, and the few bits of state the passes change often (program, textures, buffers,
// vertex arrays, front face), cached so that redundant changes never reach GL. It counts the
// draw calls of the frame. Every pass of the GL ES renderer draws through it.
#pragma once

#include <cstdint>

#include "platform/gles/GlApi.h"

namespace platform::gles {

// Attribute locations, bound by name before every program is linked.
enum Attribute : GLuint { kAttribPosition = 0, kAttribUv = 1, kAttribColor = 2, kAttribParam = 3 };

class GlDevice {
 public:
  GlDevice(const GlApi& gl, GlFlavour flavour) : gl(gl), flavour(flavour) {}
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  const GlApi& gl;
  const GlFlavour flavour;

  // Sets the state every frame starts from and zeroes the frame's counts.
  void BeginFrame(int width, int height);

  void UseProgram(GLuint program);
  void BindTexture(int unit, GLuint texture);
  void BindArrayBuffer(GLuint buffer);
  void BindIndexBuffer(GLuint buffer);
  // Enables exactly the attributes in `mask` (bit i: attribute i).
  void EnableAttributes(uint32_t mask);
  // Triangles wound clockwise on the screen face the viewer unless `mirrored`.
  void SetMirrored(bool mirrored);
  void DrawTriangles(GLsizei indexCount, const void* firstIndex);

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
  int drawCalls_ = 0;
  int triangles_ = 0;
};

}  // namespace platform::gles
