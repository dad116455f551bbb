/*
 * Forwards ray casts to the current engine's collider registry; the overload without a hit record
 * runs the same nearest-hit search and discards the details.
 */
#include "engine/physics/Physics.h"

#include "engine/core/EngineParts.h"
#include "engine/physics/ColliderRegistry.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  return EngineParts::Current().colliders->Raycast(ray, hit, maxDistance);
}

bool Physics::Raycast(const Ray& ray, float maxDistance) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance);
}

}  // namespace engine
