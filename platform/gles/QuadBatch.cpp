/*
 * Collects quads in a CPU vector and sends them to GL in one call when the texture, space or
 * matrices change, when the vector is full, or when Flush is called. The usual order is
 * SetMatrices, Use, then Add. The last quads of a frame need a Flush from the caller, since the
 * destructor draws nothing.
 */
#include "platform/gles/QuadBatch.h"

#include <cstddef>

namespace platform::gles {

QuadBatch::QuadBatch(GlDevice& device, ShaderPrograms& programs, const QuadIndices& indices)
    : device_(device), programs_(programs), indices_(indices) {
  // This capacity also sizes the GL buffer below, so whatever the vector can hold fits in it: 4096
  // quads are 16,384 vertices.
  vertices_.reserve(static_cast<size_t>(kMaxQuads) * 4);
  device_.gl.GenBuffers(1, &vertexBuffer_);
  device_.BindArrayBuffer(vertexBuffer_);
  device_.gl.BufferData(GL_ARRAY_BUFFER,
                        static_cast<GLsizeiptr>(vertices_.capacity() * sizeof(BatchVertex)),
                        nullptr, GL_DYNAMIC_DRAW);
}

QuadBatch::~QuadBatch() {
  device_.gl.DeleteBuffers(1, &vertexBuffer_);
}

void QuadBatch::SetMatrices(const engine::Matrix4x4& screen, const engine::Matrix4x4& world) {
  // Gathered quads take their matrix at Flush time, so they must be drawn before the old ones are
  // overwritten.
  Flush();
  screen_ = screen;
  world_ = world;
}

void QuadBatch::Use(GLuint texture, BatchSpace space) {
  if (texture == texture_ && space == space_) return;
  Flush();
  texture_ = texture;
  space_ = space;
}

void QuadBatch::Add(const BatchVertex& bottomLeft, const BatchVertex& bottomRight,
                    const BatchVertex& topLeft, const BatchVertex& topRight) {
  // Flush empties the vector but keeps its capacity, so the four pushes never reallocate or
  // outgrow the GL buffer.
  if (vertices_.size() + 4 > vertices_.capacity()) Flush();
  vertices_.push_back(bottomLeft);
  vertices_.push_back(bottomRight);
  vertices_.push_back(topLeft);
  vertices_.push_back(topRight);
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  const GlApi& gl = device_.gl;
  const BatchProgram& program = programs_.batch;
  device_.UseProgram(program.program.id());
  const engine::Matrix4x4& matrix = space_ == BatchSpace::World ? world_ : screen_;
  gl.UniformMatrix4fv(program.matrix, 1, GL_FALSE, matrix.m);
  device_.BindTexture(ShaderPrograms::kMainTexUnit, texture_);
  device_.BindArrayBuffer(vertexBuffer_);
  gl.BufferSubData(GL_ARRAY_BUFFER, 0,
                   static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)),
                   vertices_.data());
  device_.EnableAttributes((1u << kAttribPosition) | (1u << kAttribUv) | (1u << kAttribColor) |
                           (1u << kAttribParam));
  constexpr GLsizei stride = sizeof(BatchVertex);
  // An attribute pointer refers to the array buffer bound at the time of the call, so the binding
  // above has to come first.
  gl.VertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                         reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
  gl.VertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                         reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
  // Normalised bytes: 255 reaches the shader as 1.0.
  gl.VertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                         reinterpret_cast<const void*>(offsetof(BatchVertex, r)));
  gl.VertexAttribPointer(kAttribParam, 2, GL_FLOAT, GL_FALSE, stride,
                         reinterpret_cast<const void*>(offsetof(BatchVertex, param0)));
  device_.SetMirrored(false);
  indices_.Draw(0, static_cast<int>(vertices_.size() / 4));
  vertices_.clear();
}

}  // namespace platform::gles
