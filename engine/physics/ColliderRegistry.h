// The engine's list of the colliders that can be hit: enabled ones on active objects. The
// colliders add and remove themselves as they are enabled and disabled, so a ray cast never
// searches the scene. Physics::Raycast and the touch service's picking use it.
#pragma once

#include <limits>
#include <vector>

namespace engine {

class Collider;
struct Ray;
struct RaycastHit;

class ColliderRegistry {
 public:
  ColliderRegistry() = default;
  ColliderRegistry(const ColliderRegistry&) = delete;
  ColliderRegistry& operator=(const ColliderRegistry&) = delete;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  int count() const { return static_cast<int>(colliders_.size()); }

  // The nearest hit over the listed colliders within maxDistance; on a tie the collider
  // listed first wins.
  bool Raycast(const Ray& ray, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity()) const;

 private:
  std::vector<Collider*> colliders_;
};

}  // namespace engine
