// A mesh that is one flat four-sided quad with its texture laid straight across it (the
// engine's Quad, a Plane of one square): its corners at the corners of its texture
// coordinates. The world pass cuts such a quad into an opaque middle and a blended rim, and
// batches it with the others, instead of drawing the mesh on its own.
#pragma once

#include <optional>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace platform::gles {

struct MeshQuad {
  // In the mesh's space, at the texture coordinates (u0, v0), (u1, v0), (u0, v1), (u1, v1).
  engine::Vector3 corners[4];
  engine::Vector2 uvMin, uvMax;  // (u0, v0) and (u1, v1)
  // The side the mesh's triangles face, as the engine winds them (Mesh.h).
  engine::Vector3 normal;

  // The quad `mesh` is, or none when it is anything else.
  static std::optional<MeshQuad> Of(const engine::Mesh& mesh);
};

}  // namespace platform::gles
