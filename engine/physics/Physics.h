// Ray casts against the colliders of the current engine's scene. The colour-pick page casts
// from the main camera through the finger; the touch service picks touched objects the same
// way.
#pragma once

#include <limits>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  // The nearest hit within maxDistance over the enabled colliders of active objects.
  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace engine
