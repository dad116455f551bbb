#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

bool BoxCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance,
                               LocalHit& hit) const {
  // Most rays pass far from most boxes: a miss of the box's bounding sphere is cheap to tell.
  Vector3 half3 = Vector3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)} * 0.5f;
  Vector3 toCenter = center - origin;
  Vector3 across = Vector3::Cross(toCenter, direction);
  if (across.SqrMagnitude() > half3.SqrMagnitude() * direction.SqrMagnitude()) return false;

  // Slabs: the ray is inside the box between its last entry and its first exit.
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const float c[3] = {center.x, center.y, center.z};
  const float half[3] = {half3.x, half3.y, half3.z};
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    float lo = c[axis] - half[axis];
    float hi = c[axis] + half[axis];
    if (d[axis] == 0) {
      if (o[axis] < lo || o[axis] > hi) return false;
      continue;
    }
    float t0 = (lo - o[axis]) / d[axis];
    float t1 = (hi - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
    }
    if (t1 < exit) exit = t1;
    if (enter > exit) return false;
  }
  // Starting inside (or with the box behind) is a miss, as the ray never enters it.
  if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
  hit.distance = enter;
  float normal[3] = {0, 0, 0};
  normal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
  hit.normal = {normal[0], normal[1], normal[2]};
  hit.textureCoord = {};
  hit.triangleIndex = -1;
  return true;
}

}  // namespace engine
