// Triangle meshes: positions, texture coordinates, normals and 16-bit indices (what GL ES 2
// draws). Shared between renderers and colliders through shared_ptr<const Mesh>.
//
// Winding: the engine is left-handed (x right, y up, z away from the camera), and a triangle
// (a, b, c) faces the side that Cross(b - a, c - a) points to: clockwise seen from the front.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Mesh {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Vector3> normals;
  std::vector<uint16_t> triangles;  // three indices per triangle

  static constexpr float kPlaneSide = 10;  // units: the side of Plane()

  // The floor plane: 10 × 10 units in the x–z plane, centred, facing +y, cut into
  // `subdivisions` × `subdivisions` squares. u grows with x and v with z; uv (0, 0) is at
  // (−5, 0, −5).
  static Mesh Plane(int subdivisions = 10);
  // The page and sticker quad: 1 × 1 in the x–y plane, centred, facing −z (towards the
  // camera, which looks along +z). uv (0, 0) is the bottom-left corner (−0.5, −0.5, 0).
  static Mesh Quad();
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
