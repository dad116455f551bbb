/*
 * Collects a frame's quads in two lists, lays them out in one vertex buffer and draws them in runs
 * through shared indices. Begin empties the lists, the Add calls fill them, and Draw, a template
 * in the header, then calls Upload and DrawOpaque before it walks the blended list itself. A run
 * is named by quad numbers, so the order Upload writes in must be the order the drawing counts in.
 */
#include "platform/gles/WorldQuads.h"

#include <cstddef>

namespace platform::gles {

namespace {

constexpr size_t kReserved = 1024;  // quads; more grow the buffers once

}  // namespace

WorldQuads::WorldQuads(GlDevice& device, ShaderPrograms& programs, const QuadIndices& indices)
    : device_(device), programs_(programs), indices_(indices) {
  opaque_.reserve(kReserved);
  blended_.reserve(kReserved);
  vertices_.reserve(kReserved * 4);
  // Only a name is made here; the storage comes with the first Upload that has vertices, as
  // bufferQuads_ starts at 0.
  device_.gl.GenBuffers(1, &buffer_);
}

WorldQuads::~WorldQuads() {
  device_.gl.DeleteBuffers(1, &buffer_);
}

void WorldQuads::Begin(const engine::Matrix4x4& viewProjection) {
  viewProjection_ = viewProjection;
  opaque_.clear();
  blended_.clear();
  blendedQuads_ = 0;
}

void WorldQuads::AddOpaque(const WorldQuad& quad) {
  // The limit is on opaque and blended quads together; a quad past it is dropped without notice.
  if (quads() >= QuadIndices::kMaxQuads) return;
  opaque_.push_back(quad);
  // std::sort does not keep equal elements in order, so this number is what holds each texture's
  // quads in the order they were added.
  opaque_.back().sequence = static_cast<uint32_t>(opaque_.size());
}

void WorldQuads::AddBlended(const WorldQuad& quad) {
  if (quads() >= QuadIndices::kMaxQuads) return;
  blended_.push_back({-1, quad});
  ++blendedQuads_;
}

void WorldQuads::AddMesh(int token) {
  // The token must not be negative, or Draw would take the entry for a quad. Meshes have no
  // vertices here and do not count towards the limit.
  blended_.push_back({token, {}});
}

void WorldQuads::Upload() {
  // Opaque quads by texture, each texture's still nearest first.
  std::sort(opaque_.begin(), opaque_.end(), [](const WorldQuad& a, const WorldQuad& b) {
    return a.main != b.main ? a.main < b.main : a.sequence < b.sequence;
  });
  vertices_.clear();
  for (const WorldQuad& quad : opaque_)
    vertices_.insert(vertices_.end(), quad.corners, quad.corners + 4);
  // Backwards and without the meshes, just as Draw steps its quad number on from opaque_.size().
  for (auto it = blended_.rbegin(); it != blended_.rend(); ++it)
    if (it->mesh < 0) vertices_.insert(vertices_.end(), it->quad.corners, it->quad.corners + 4);
  if (vertices_.empty()) return;
  device_.BindArrayBuffer(buffer_);
  const size_t quads = vertices_.size() / 4;
  // The storage only grows: 300 quads allocate 1024, and a later 1500 allocate 1500.
  if (quads > bufferQuads_) {
    bufferQuads_ = std::max(quads, kReserved);
    device_.gl.BufferData(GL_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(bufferQuads_ * 4 * sizeof(WorldVertex)), nullptr,
                          GL_DYNAMIC_DRAW);
  }
  device_.gl.BufferSubData(GL_ARRAY_BUFFER, 0,
                           static_cast<GLsizeiptr>(vertices_.size() * sizeof(WorldVertex)),
                           vertices_.data());
}

void WorldQuads::DrawOpaque() {
  if (opaque_.empty()) return;
  device_.SetDepth(DepthMode::TestAndWrite);
  device_.SetBlending(false);
  Use(programs_.opaque, false);
  int first = 0;
  const int count = static_cast<int>(opaque_.size());
  // Goes one past the end to close the last run: textures 5, 5, 7 draw (0, 2) at i = 2 and (2, 1)
  // at i = 3.
  for (int i = 1; i <= count; ++i) {
    if (i < count &&
        opaque_[static_cast<size_t>(i)].main == opaque_[static_cast<size_t>(first)].main)
      continue;
    DrawRun(first, i - first, opaque_[static_cast<size_t>(first)].main, 0);
    first = i;
  }
}

void WorldQuads::Use(const WorldProgram& program, bool withMask) {
  const GlApi& gl = device_.gl;
  device_.UseProgram(program.program.id());
  gl.UniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection_.m);
  device_.BindArrayBuffer(buffer_);
  uint32_t attributes = (1u << kAttribPosition) | (1u << kAttribUv) | (1u << kAttribColor);
  if (withMask) attributes |= (1u << kAttribParam) | (1u << kAttribBack);
  device_.EnableAttributes(attributes);
  constexpr GLsizei stride = sizeof(WorldVertex);
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  // Four floats from x take in depth as the fourth component.
  gl.VertexAttribPointer(kAttribPosition, 4, GL_FLOAT, GL_FALSE, stride,
                         at(offsetof(WorldVertex, x)));
  gl.VertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(WorldVertex, u)));
  gl.VertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                         at(offsetof(WorldVertex, color)));
  if (withMask) {
    gl.VertexAttribPointer(kAttribParam, 2, GL_FLOAT, GL_FALSE, stride,
                           at(offsetof(WorldVertex, maskU)));
    gl.VertexAttribPointer(kAttribBack, 4, GL_FLOAT, GL_FALSE, stride,
                           at(offsetof(WorldVertex, back)));
  }
  device_.SetMirrored(false);
}

void WorldQuads::DrawRun(int first, int count, GLuint main, GLuint mask) {
  device_.BindTexture(ShaderPrograms::kMainTexUnit, main);
  // With no mask the unit keeps its old texture; Draw picks the plain program for such runs.
  if (mask) device_.BindTexture(ShaderPrograms::kMaskTexUnit, mask);
  indices_.Draw(first, count);
}

}  // namespace platform::gles
