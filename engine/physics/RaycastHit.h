// What a ray cast found: the point, the surface normal, the distance along the ray, the
// collider and, on a mesh collider, the texture coordinate of the hit (the colour-pick page
// reads its key texture there).
#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
  Vector3 point;
  Vector3 normal;      // unit length, facing the ray
  float distance = 0;  // world units from the ray's origin
  // Interpolated from the mesh's uvs; (0, 0) for a box.
  Vector2 textureCoord;
  int triangleIndex = -1;  // mesh colliders only
  Collider* collider = nullptr;

  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

}  // namespace engine
