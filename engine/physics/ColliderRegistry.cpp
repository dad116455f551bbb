#include "engine/physics/ColliderRegistry.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

void ColliderRegistry::Add(Collider& collider) {
  if (collider.registry_ == this) return;
  if (collider.registry_) collider.registry_->Remove(collider);
  collider.registry_ = this;
  collider.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&collider);
}

void ColliderRegistry::Remove(Collider& collider) {
  if (collider.registry_ != this) return;
  // Swap with the last: the order of the list only decides exact ties.
  Collider* last = colliders_.back();
  colliders_[collider.slot_] = last;
  last->slot_ = collider.slot_;
  colliders_.pop_back();
  collider.registry_ = nullptr;
  collider.slot_ = -1;
}

bool ColliderRegistry::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  bool found = false;
  RaycastHit candidate;
  for (const Collider* collider : colliders_) {
    // Each later candidate must be strictly nearer than the best so far.
    if (!collider->Raycast(ray, candidate, maxDistance)) continue;
    if (found && candidate.distance >= hit.distance) continue;
    hit = candidate;
    maxDistance = candidate.distance;
    found = true;
  }
  return found;
}

}  // namespace engine
