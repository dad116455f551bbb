#include "engine/physics/Collider.h"

#include "engine/core/EngineParts.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

namespace {

// The placement matrices are affine: no projective row, no divide. Inline, as a ray cast runs
// these once per listed collider.
inline Vector3 AffinePoint(const Matrix4x4& a, Vector3 p) {
  const float* m = a.m;
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

inline Vector3 AffineVector(const Matrix4x4& a, Vector3 v) {
  const float* m = a.m;
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace

Collider::Collider(const Collider& other) : Behaviour(other) {}

Collider::~Collider() {
  if (registry_) registry_->Remove(*this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!transform_) transform_ = transform();  // an object's Transform never changes
  placement_.Refresh(*transform_);
  const Matrix4x4& toLocal = placement_.worldToLocal();
  LocalHit local;
  if (!RaycastLocal(AffinePoint(toLocal, ray.origin), AffineVector(toLocal, ray.direction),
                    maxDistance, local))
    return false;
  hit.distance = local.distance;
  hit.point = ray.GetPoint(local.distance);
  // Normals go to world space by the transpose of the inverse placement.
  Vector3 n = local.normal;
  hit.normal = Vector3{toLocal.at(0, 0) * n.x + toLocal.at(1, 0) * n.y + toLocal.at(2, 0) * n.z,
                       toLocal.at(0, 1) * n.x + toLocal.at(1, 1) * n.y + toLocal.at(2, 1) * n.z,
                       toLocal.at(0, 2) * n.x + toLocal.at(1, 2) * n.y + toLocal.at(2, 2) * n.z}
                   .Normalized();
  hit.textureCoord = local.textureCoord;
  hit.triangleIndex = local.triangleIndex;
  hit.collider = const_cast<Collider*>(this);
  return true;
}

void Collider::OnEnable() {
  EngineParts::Current().colliders->Add(*this);
}

void Collider::OnDisable() {
  if (registry_) registry_->Remove(*this);
}

}  // namespace engine
