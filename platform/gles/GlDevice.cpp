#include "platform/gles/GlDevice.h"

namespace platform::gles {

void GlDevice::BeginFrame(int width, int height) {
  drawCalls_ = 0;
  triangles_ = 0;
  gl.Viewport(0, 0, width, height);
  // Painter's order with premultiplied colours: no depth buffer, no culling (stickers show
  // their backs), and every source colour already carries its alpha.
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlDevice::UseProgram(GLuint program) {
  if (program == program_) return;
  gl.UseProgram(program);
  program_ = program;
}

void GlDevice::BindTexture(int unit, GLuint texture) {
  if (textures_[unit] == texture) return;
  if (activeUnit_ != unit) {
    gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    activeUnit_ = unit;
  }
  gl.BindTexture(GL_TEXTURE_2D, texture);
  textures_[unit] = texture;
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
  for (GLuint i = 0; i < 4; ++i) {
    uint32_t bit = 1u << i;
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

void GlDevice::DrawTriangles(GLsizei indexCount, const void* firstIndex) {
  gl.DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, firstIndex);
  ++drawCalls_;
  triangles_ += indexCount / 3;
}

}  // namespace platform::gles
