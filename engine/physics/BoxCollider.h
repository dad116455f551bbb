// A box in the object's local space (centre and size), turned, scaled and moved with the
// object's transform. The scrapbook stickers and the magazine pictures carry one, so that a
// touch picks them.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();  // a size of 0 along an axis makes a flat box, still hit

 protected:
  bool RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance,
                    LocalHit& hit) const override;
};

}  // namespace engine
