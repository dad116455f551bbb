/*
 * Builds the two stock meshes, a subdivided floor and a single quad, each filled in memory and
 * returned by value. Vertex order and index order must be changed together, since the triangles
 * refer to vertices by position.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

Mesh Mesh::Plane(int subdivisions) {
  int n = std::clamp(subdivisions, 1, 254);  // (n + 1)² vertices must fit 16-bit indices
  Mesh mesh;
  for (int iz = 0; iz <= n; ++iz) {
    for (int ix = 0; ix <= n; ++ix) {
      float u = static_cast<float>(ix) / static_cast<float>(n);
      float v = static_cast<float>(iz) / static_cast<float>(n);
      constexpr float half = kPlaneSide / 2;
      mesh.vertices.push_back({-half + kPlaneSide * u, 0, -half + kPlaneSide * v});
      mesh.uv.push_back({u, v});
      mesh.normals.push_back(Vector3::up());
    }
  }
  // Vertices were pushed row by row, n + 1 to a row: with n = 10, at(0, 1) is 11, right after the
  // first row's 0 to 10.
  auto at = [n](int ix, int iz) { return static_cast<uint16_t>(iz * (n + 1) + ix); };
  for (int iz = 0; iz < n; ++iz) {
    for (int ix = 0; ix < n; ++ix) {
      // Along +z then +x faces +y in a left-handed frame.
      mesh.triangles.insert(mesh.triangles.end(),
                            {at(ix, iz), at(ix, iz + 1), at(ix + 1, iz), at(ix + 1, iz),
                             at(ix, iz + 1), at(ix + 1, iz + 1)});
    }
  }
  return mesh;
}

Mesh Mesh::Quad() {
  Mesh mesh;
  mesh.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
  mesh.uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  mesh.normals.assign(4, -Vector3::forward());
  // For 0, 3, 1 the cross product (1, 1, 0) × (1, 0, 0) is (0, 0, −1), which matches the normals.
  mesh.triangles = {0, 3, 1, 3, 0, 2};
  return mesh;
}

}  // namespace engine
