#include "engine/physics/PlacementCache.h"

#include <cmath>

namespace engine {

namespace {

// A collider scaled to nothing along one axis (a picture with a z scale of 0) still has a
// world shape; a tiny scale keeps its matrices invertible without changing what it covers.
constexpr float kMinScale = 1e-6f;

float Clamped(float scale) {
  if (std::fabs(scale) >= kMinScale) return scale;
  return scale < 0 ? -kMinScale : kMinScale;
}

Vector3 Clamped(Vector3 scale) {
  return {Clamped(scale.x), Clamped(scale.y), Clamped(scale.z)};
}

// The exact inverse of TRS(position, rotation, scale): scale⁻¹ · rotation⁻¹ · translation⁻¹.
Matrix4x4 InverseTRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 r = Matrix4x4::TRS(Vector3::zero(), rotation.Inverse(), Vector3::one());
  float inverse[3] = {1 / scale.x, 1 / scale.y, 1 / scale.z};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) r.at(row, column) *= inverse[row];
  Vector3 moved = r.MultiplyVector(position);
  r.at(0, 3) = -moved.x;
  r.at(1, 3) = -moved.y;
  r.at(2, 3) = -moved.z;
  return r;
}

}  // namespace

PlacementCache::Link PlacementCache::LinkOf(const Transform& transform) {
  return {&transform, transform.version()};
}

void PlacementCache::Refresh(const Transform& transform) {
  if (!Matches(transform)) Rebuild(transform);
}

bool PlacementCache::Matches(const Transform& transform) const {
  size_t i = 0;
  for (const Transform* t = &transform; t; t = t->parent(), ++i) {
    if (i == depth_) return false;
    const Link& built = LinkAt(i);
    if (built.transform != t || built.version != t->version()) return false;
  }
  return i == depth_;
}

void PlacementCache::Rebuild(const Transform& transform) {
  depth_ = 0;
  far_.clear();
  for (const Transform* t = &transform; t; t = t->parent(), ++depth_) {
    if (depth_ < kNear) {
      near_[depth_] = LinkOf(*t);
    } else {
      far_.push_back(LinkOf(*t));
    }
  }
  localToWorld_ = Matrix4x4::identity();
  worldToLocal_ = Matrix4x4::identity();
  for (size_t i = 0; i < depth_; ++i) {  // leaf to root
    const Transform& link = *LinkAt(i).transform;
    Quaternion rotation = link.localRotation().Normalized();
    Vector3 scale = Clamped(link.localScale());
    localToWorld_ = Matrix4x4::TRS(link.localPosition(), rotation, scale) * localToWorld_;
    worldToLocal_ = worldToLocal_ * InverseTRS(link.localPosition(), rotation, scale);
  }
}

}  // namespace engine
