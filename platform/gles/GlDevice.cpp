#include "platform/gles/GlDevice.h"

namespace platform::gles {

namespace {

bool HasBits(const GlApi& gl, GLenum which) {
  // Starts at 0 because a query that GL rejects writes nothing, which then reads as no buffer.
  GLint bits = 0;
  gl.GetIntegerv(which, &bits);
  return bits > 0;
}

}  // namespace

GlDevice::GlDevice(const GlApi& api, GlFlavour kind)
    : gl(api),
      flavour(kind),
      hasDepth(HasBits(api, GL_DEPTH_BITS)),
      hasStencil(HasBits(api, GL_STENCIL_BITS)) {}

void GlDevice::BeginFrame(int width, int height, const float clear[3], const PixelRect* only) {
  drawCalls_ = 0;
  triangles_ = 0;
  gl.Viewport(0, 0, width, height);
  // Scissored even when whole: a software driver compiles its code for each set of state it
  // meets, and a frame drawn in part then meets none it has not met in the first.
  const PixelRect all{0, 0, width, height};
  const PixelRect& rect = only ? *only : all;
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
  // No culling (stickers show their backs); every source colour already carries its alpha.
  gl.Disable(GL_CULL_FACE);
  gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.DepthFunc(GL_LESS);
  gl.Enable(GL_BLEND);
  blending_ = true;
  // Depth writes must be on for the clear to reach the depth buffer.
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthMask(GL_TRUE);
  depth_ = DepthMode::TestAndWrite;
  gl.ClearColor(clear[0], clear[1], clear[2], 1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (hasStencil ? GL_STENCIL_BUFFER_BIT : 0));
  SetDepth(DepthMode::Off);
}

void GlDevice::UseProgram(GLuint program) {
  if (program == program_) return;
  gl.UseProgram(program);
  program_ = program;
}

// `unit` must be 0 or 1, the size of `textures_`.
void GlDevice::BindTexture(int unit, GLuint texture) {
  if (textures_[unit] == texture) return;
  if (activeUnit_ != unit) {
    gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    activeUnit_ = unit;
  }
  gl.BindTexture(GL_TEXTURE_2D, texture);
  textures_[unit] = texture;
}

void GlDevice::SelectTexture(GLuint texture) {
  BindTexture(0, texture);
  // BindTexture returns early for a texture already bound, without touching the active unit;
  // unchecked, an upload could then land on unit 1's texture.
  if (activeUnit_ != 0) {
    gl.ActiveTexture(GL_TEXTURE0);
    activeUnit_ = 0;
  }
}

void GlDevice::BindArrayBuffer(GLuint buffer) {
  if (buffer == arrayBuffer_) return;
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  arrayBuffer_ = buffer;
}

void GlDevice::BindIndexBuffer(GLuint buffer) {
  if (buffer == indexBuffer_) return;
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
  indexBuffer_ = buffer;
}

void GlDevice::EnableAttributes(uint32_t mask) {
  for (GLuint i = 0; i < kAttributeCount; ++i) {
    uint32_t bit = 1u << i;
    // Going from attributes 0 and 1 to 0 and 2 leaves 0 alone, disables 1 and enables 2.
    if ((mask & bit) == (attributes_ & bit)) continue;
    if (mask & bit) {
      gl.EnableVertexAttribArray(i);
    } else {
      gl.DisableVertexAttribArray(i);
    }
  }
  attributes_ = mask;
}

void GlDevice::SetMirrored(bool mirrored) {
  int wanted = mirrored ? 1 : 0;
  if (wanted == mirrored_) return;
  // The engine winds front faces clockwise as the camera sees them, and the projection keeps
  // the screen's handedness; a mirroring scale turns that around.
  gl.FrontFace(mirrored ? GL_CCW : GL_CW);
  mirrored_ = wanted;
}

void GlDevice::SetDepth(DepthMode mode) {
  if (mode == depth_) return;
  if (mode == DepthMode::Off) {
    gl.Disable(GL_DEPTH_TEST);
  } else if (depth_ == DepthMode::Off) {
    gl.Enable(GL_DEPTH_TEST);
  }
  // The write mask changes only on entering or leaving TestAndWrite; after BeginFrame, going from
  // Off to Test finds it already false.
  if ((mode == DepthMode::TestAndWrite) != (depth_ == DepthMode::TestAndWrite))
    gl.DepthMask(mode == DepthMode::TestAndWrite ? GL_TRUE : GL_FALSE);
  depth_ = mode;
}

void GlDevice::SetBlending(bool blend) {
  if (blend == blending_) return;
  if (blend) {
    gl.Enable(GL_BLEND);
  } else {
    gl.Disable(GL_BLEND);
  }
  blending_ = blend;
}

void GlDevice::DrawTriangles(GLsizei indexCount, const void* firstIndex) {
  // Indices are 16-bit, so a draw reaches vertices 0 to 65535. With an index buffer bound,
  // `firstIndex` is a byte offset into it.
  gl.DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, firstIndex);
  ++drawCalls_;
  triangles_ += indexCount / 3;
}

}  // namespace platform::gles
