/*
 * Turns engine meshes into GL buffers on demand: Get looks a mesh up by address, uploads it when
 * it is new, and returns the buffer names that Bind makes current for drawing. An entry holds its
 * mesh weakly, so the cache does not keep it alive, and ReleaseDead frees the buffers once it has
 * expired. A mesh found in the cache is not compared with its source, so later changes to its data
 * do not reach the GPU.
 */
#include "platform/gles/GlMeshCache.h"

namespace platform::gles {

namespace {

constexpr int kSweepInterval = 120;  // frames between looks for dead meshes

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [pointer, entry] : entries_) {
    device_.gl.DeleteBuffers(1, &entry.gl.vertices);
    device_.gl.DeleteBuffers(1, &entry.gl.indices);
  }
}

const GlMesh& GlMeshCache::Get(const engine::MeshPtr& mesh) {
  auto found = entries_.find(mesh.get());
  if (found != entries_.end()) {
    // A dead mesh may leave its address to a new one, so the key alone proves nothing: the weak
    // pointer must still lead to this very mesh. Otherwise the entry's two buffers are kept and
    // refilled.
    if (found->second.source.lock() == mesh) return found->second.gl;
    found->second.source = mesh;
    Upload(*mesh, found->second.gl);
    return found->second.gl;
  }
  Entry& entry = entries_[mesh.get()];
  entry.source = mesh;
  device_.gl.GenBuffers(1, &entry.gl.vertices);
  device_.gl.GenBuffers(1, &entry.gl.indices);
  Upload(*mesh, entry.gl);
  return entry.gl;
}

void GlMeshCache::Bind(const GlMesh& mesh) {
  const GlApi& gl = device_.gl;
  device_.BindArrayBuffer(mesh.vertices);
  device_.BindIndexBuffer(mesh.indices);
  device_.EnableAttributes((1u << kAttribPosition) | (1u << kAttribUv));
  gl.VertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  // The uv follows three position floats: byte 12 of each 20-byte vertex.
  gl.VertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, kStride,
                         reinterpret_cast<const void*>(3 * sizeof(float)));
}

void GlMeshCache::ReleaseDead() {
  if (++framesSinceSweep_ < kSweepInterval) return;
  framesSinceSweep_ = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      device_.gl.DeleteBuffers(1, &it->second.gl.vertices);
      device_.gl.DeleteBuffers(1, &it->second.gl.indices);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlMeshCache::Upload(const engine::Mesh& mesh, GlMesh& out) {
  interleaved_.clear();
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const engine::Vector3& p = mesh.vertices[i];
    // A mesh with fewer uvs than vertices gets a default uv for the rest, which keeps the
    // five-float stride intact.
    engine::Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : engine::Vector2{};
    interleaved_.insert(interleaved_.end(), {p.x, p.y, p.z, uv.x, uv.y});
  }
  device_.BindArrayBuffer(out.vertices);
  device_.gl.BufferData(GL_ARRAY_BUFFER,
                        static_cast<GLsizeiptr>(interleaved_.size() * sizeof(float)),
                        interleaved_.data(), GL_STATIC_DRAW);
  device_.BindIndexBuffer(out.indices);
  device_.gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                        static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint16_t)),
                        mesh.triangles.data(), GL_STATIC_DRAW);
  out.indexCount = static_cast<GLsizei>(mesh.triangles.size());
}

}  // namespace platform::gles
