// The world placement of a collider's transform, kept between ray casts: it is rebuilt only
// when the transform or one of its parents has a new local placement (a new version) or the
// chain of parents changed, so a ray cast over hundreds of resting colliders does not
// recompute hundreds of matrix chains.
#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class PlacementCache {
 public:
  // Brings both matrices up to date with `transform` and its parents.
  void Refresh(const Transform& transform);

  const Matrix4x4& localToWorld() const { return localToWorld_; }
  const Matrix4x4& worldToLocal() const { return worldToLocal_; }

 private:
  // One transform of the chain and the version of its placement the matrices were built from.
  struct Link {
    const Transform* transform;
    uint64_t version;
  };

  static Link LinkOf(const Transform& transform);
  const Link& LinkAt(size_t i) const { return i < kNear ? near_[i] : far_[i - kNear]; }
  bool Matches(const Transform& transform) const;
  void Rebuild(const Transform& transform);

  // The chain: the transform first, then each parent up to the root. The first links live in
  // the cache itself, next to the matrices, so checking a resting collider touches no other
  // heap block than its transforms.
  static constexpr size_t kNear = 4;
  Link near_[kNear] = {};
  std::vector<Link> far_;
  size_t depth_ = 0;
  Matrix4x4 localToWorld_;
  Matrix4x4 worldToLocal_;
};

}  // namespace engine
