// Engine meshes on the GPU: each Mesh is put into a vertex buffer (position and texture
// coordinate, interleaved) and an index buffer the first time it is drawn, keyed by its
// pointer, and kept until the mesh itself is gone. The world pass draws meshes from here.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "platform/gles/GlDevice.h"

namespace platform::gles {

struct GlMesh {
  GLuint vertices = 0;
  GLuint indices = 0;
  GLsizei indexCount = 0;
};

class GlMeshCache {
 public:
  static constexpr GLsizei kStride = 5 * sizeof(float);  // x y z u v

  explicit GlMeshCache(GlDevice& device) : device_(device) { entries_.reserve(64); }
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;
  ~GlMeshCache();

  const GlMesh& Get(const engine::MeshPtr& mesh);
  // Binds the buffers of `mesh` and points the position and uv attributes into them.
  void Bind(const GlMesh& mesh);
  // Frees the buffers of meshes that no longer exist. Cheap; call once a frame.
  void ReleaseDead();

 private:
  struct Entry {
    std::weak_ptr<const engine::Mesh> source;
    GlMesh gl;
  };

  void Upload(const engine::Mesh& mesh, GlMesh& out);

  GlDevice& device_;
  std::unordered_map<const engine::Mesh*, Entry> entries_;
  std::vector<float> interleaved_;
  int framesSinceSweep_ = 0;
};

}  // namespace platform::gles
