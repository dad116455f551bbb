#include "platform/gles/MeshQuad.h"

#include <cmath>

namespace platform::gles {

namespace {

constexpr float kSlack = 1e-4f;  // of the quad's size, or of a texture coordinate

// 0 at `low`, 1 at `high`, -1 elsewhere.
int Side(float value, float low, float high) {
  if (std::fabs(value - low) <= kSlack) return 0;
  if (std::fabs(value - high) <= kSlack) return 1;
  return -1;
}

}  // namespace

std::optional<MeshQuad> MeshQuad::Of(const engine::Mesh& mesh) {
  if (mesh.vertices.size() != 4 || mesh.uv.size() != 4 || mesh.triangles.size() != 6)
    return std::nullopt;
  MeshQuad quad;
  quad.uvMin = quad.uvMax = mesh.uv[0];
  for (const engine::Vector2& uv : mesh.uv) {
    quad.uvMin = {std::fmin(quad.uvMin.x, uv.x), std::fmin(quad.uvMin.y, uv.y)};
    quad.uvMax = {std::fmax(quad.uvMax.x, uv.x), std::fmax(quad.uvMax.y, uv.y)};
  }
  if (quad.uvMax.x - quad.uvMin.x <= kSlack || quad.uvMax.y - quad.uvMin.y <= kSlack)
    return std::nullopt;
  // Each vertex at its own corner of the texture coordinates.
  int cornerOf[4];
  bool taken[4] = {};
  for (int i = 0; i < 4; ++i) {
    int su = Side(mesh.uv[i].x, quad.uvMin.x, quad.uvMax.x);
    int sv = Side(mesh.uv[i].y, quad.uvMin.y, quad.uvMax.y);
    if (su < 0 || sv < 0) return std::nullopt;
    int corner = su + 2 * sv;
    if (taken[corner]) return std::nullopt;
    taken[corner] = true;
    cornerOf[i] = corner;
    quad.corners[corner] = mesh.vertices[i];
  }
  // Flat and straight: opposite corners halve each other's diagonal.
  const engine::Vector3 skew =
      quad.corners[0] + quad.corners[3] - quad.corners[1] - quad.corners[2];
  const float size = (quad.corners[3] - quad.corners[0]).Magnitude();
  if (skew.Magnitude() > kSlack * size) return std::nullopt;
  // Two triangles that share a diagonal and cover the quad.
  int shared = 0;
  for (int a = 0; a < 3; ++a)
    for (int b = 3; b < 6; ++b) shared += mesh.triangles[a] == mesh.triangles[b];
  if (shared != 2) return std::nullopt;
  int sharedCorners = 0;
  for (int a = 0; a < 3; ++a) {
    if (mesh.triangles[a] >= 4 || mesh.triangles[a + 3] >= 4) return std::nullopt;
    for (int b = 3; b < 6; ++b)
      if (mesh.triangles[a] == mesh.triangles[b]) sharedCorners += cornerOf[mesh.triangles[a]];
  }
  if (sharedCorners != 3) return std::nullopt;  // corners 0 and 3, or 1 and 2: a diagonal
  const engine::Vector3 a = mesh.vertices[mesh.triangles[0]];
  quad.normal = engine::Vector3::Cross(mesh.vertices[mesh.triangles[1]] - a,
                                       mesh.vertices[mesh.triangles[2]] - a);
  if (quad.normal.Magnitude() <= kSlack * size * size) return std::nullopt;
  return quad;
}

}  // namespace platform::gles
