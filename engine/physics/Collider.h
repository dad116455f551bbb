// The base of the shapes a ray cast can hit (BoxCollider, MeshCollider). While it is enabled
// on an active object a collider is listed in the engine's ColliderRegistry, which
// Physics::Raycast and the touch service's picking search; a disabled one is never hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/physics/PlacementCache.h"

namespace engine {

class ColliderRegistry;
struct RaycastHit;

class Collider : public Behaviour {
 public:
  Collider() = default;
  Collider(const Collider& other);  // the copy is listed once it is enabled on its own object
  ~Collider() override;

  // Where `ray` first enters this shape, if that is at most `maxDistance` along it. Works
  // whether or not the collider is enabled; a ray that starts inside a box misses it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

 protected:
  // A hit found in the object's local space. `direction` is the world ray's unit direction
  // taken into local space (so not unit length): parameters along it are world distances.
  struct LocalHit {
    float distance = 0;
    Vector3 normal;  // local, facing the ray
    Vector2 textureCoord;
    int triangleIndex = -1;
  };
  virtual bool RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance,
                            LocalHit& hit) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ColliderRegistry;

  ColliderRegistry* registry_ = nullptr;  // where it is listed while enabled
  int slot_ = -1;                         // its index there
  // Kept on the collider itself: a ray cast visits every listed one.
  mutable const Transform* transform_ = nullptr;
  mutable PlacementCache placement_;
};

}  // namespace engine
