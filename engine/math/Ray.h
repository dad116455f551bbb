// A ray: an origin and a unit direction, in world space. Cameras make them from screen points
// (Camera::ScreenPointToRay); Physics::Raycast casts them against the colliders.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();  // unit length

  Ray() = default;
  // The direction is normalised here, so distances along the ray are world units.
  Ray(Vector3 _origin, Vector3 _direction) : origin(_origin), direction(_direction.Normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
