/*
 * Keeps a triangle mesh and finds where a local-space ray first meets it. The SetMesh overloads
 * and SetQuad end in one checked path, which builds a Shape with its bounding box and puts it in
 * place whole. RaycastLocal then tests the ray against that box, walks the triangles and keeps the
 * nearest hit. Until a mesh has been set, casts miss and the triangle count is 0.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Whether the ray meets the box [lo, hi] before maxDistance; flat boxes count.
bool MeetsBounds(Vector3 origin, Vector3 direction, Vector3 lo, Vector3 hi, float maxDistance) {
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const float l[3] = {lo.x, lo.y, lo.z};
  const float h[3] = {hi.x, hi.y, hi.z};
  // Starting at 0 lets an origin inside the box pass. A flat box with both z faces at 5, met from
  // z 0 along (0, 0, 1), gives t0 = t1 = 5, and enter equal to exit still counts.
  float enter = 0;
  float exit = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of planes the divisions below would be by zero; the ray lies between
    // them for its whole length or not at all.
    if (d[axis] == 0) {
      if (o[axis] < l[axis] || o[axis] > h[axis]) return false;
      continue;
    }
    float t0 = (l[axis] - o[axis]) / d[axis];
    float t1 = (h[axis] - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  return true;
}

}  // namespace

bool MeshCollider::SetMesh(std::vector<Vector3> positions, std::vector<Vector2> uvs,
                           std::vector<int> triangles) {
  auto refuse = [this](const std::string& what) {
    std::string name = gameObject() ? gameObject()->name : std::string("(no object)");
    Debug::LogError("MeshCollider on '" + name + "': " + what);
    return false;
  };
  if (triangles.size() % 3 != 0)
    return refuse(std::to_string(triangles.size()) + " triangle indices is not a multiple of 3");
  if (!uvs.empty() && uvs.size() != positions.size())
    return refuse(std::to_string(uvs.size()) + " uvs for " + std::to_string(positions.size()) +
                  " positions");
  for (int index : triangles)
    if (index < 0 || index >= static_cast<int>(positions.size()))
      return refuse("triangle index " + std::to_string(index) + " is outside the " +
                    std::to_string(positions.size()) + " positions");

  auto shape = std::make_shared<Shape>();
  // With no positions every index is refused above, so this zero box only goes with an empty
  // triangle list, which RaycastLocal turns away first.
  shape->boundsMin = positions.empty() ? Vector3::zero() : positions[0];
  shape->boundsMax = shape->boundsMin;
  for (Vector3 p : positions) {
    shape->boundsMin = {std::min(shape->boundsMin.x, p.x), std::min(shape->boundsMin.y, p.y),
                        std::min(shape->boundsMin.z, p.z)};
    shape->boundsMax = {std::max(shape->boundsMax.x, p.x), std::max(shape->boundsMax.y, p.y),
                        std::max(shape->boundsMax.z, p.z)};
  }
  shape->positions = std::move(positions);
  shape->uvs = std::move(uvs);
  shape->triangles = std::move(triangles);
  // Replaces the pointer, not the data behind it, so clones sharing the old Shape keep it.
  shape_ = std::move(shape);
  return true;
}

bool MeshCollider::SetMesh(const Mesh& mesh) {
  return SetMesh(mesh.vertices, mesh.uv, {mesh.triangles.begin(), mesh.triangles.end()});
}

bool MeshCollider::SetQuad(const std::array<Vector3, 4>& corners,
                           const std::array<Vector2, 4>& uvs) {
  // The two triangles share the diagonal from corner 0 to corner 2.
  return SetMesh({corners.begin(), corners.end()}, {uvs.begin(), uvs.end()}, {0, 1, 2, 0, 2, 3});
}

int MeshCollider::triangleCount() const {
  return shape_ ? static_cast<int>(shape_->triangles.size() / 3) : 0;
}

bool MeshCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance,
                                LocalHit& hit) const {
  if (!shape_ || shape_->triangles.empty()) return false;
  const Shape& s = *shape_;
  if (!MeetsBounds(origin, direction, s.boundsMin, s.boundsMax, maxDistance)) return false;
  bool found = false;
  float best = maxDistance;
  for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
    // Möller–Trumbore, both faces.
    Vector3 p0 = s.positions[s.triangles[i]];
    Vector3 e1 = s.positions[s.triangles[i + 1]] - p0;
    Vector3 e2 = s.positions[s.triangles[i + 2]] - p0;
    Vector3 p = Vector3::Cross(direction, e2);
    float det = Vector3::Dot(e1, p);
    if (det == 0) continue;  // the ray runs along the triangle's plane
    float inverse = 1 / det;
    Vector3 fromCorner = origin - p0;
    float u = Vector3::Dot(fromCorner, p) * inverse;
    if (u < 0 || u > 1) continue;
    Vector3 q = Vector3::Cross(fromCorner, e1);
    float v = Vector3::Dot(direction, q) * inverse;
    if (v < 0 || u + v > 1) continue;
    float t = Vector3::Dot(e2, q) * inverse;
    // `best` shrinks with each hit, so farther triangles drop out here; one at exactly the same
    // distance replaces the earlier hit.
    if (t < 0 || t > best) continue;
    best = t;
    found = true;
    hit.distance = t;
    hit.triangleIndex = static_cast<int>(i / 3);
    Vector3 normal = Vector3::Cross(e1, e2).Normalized();
    hit.normal = Vector3::Dot(normal, direction) > 0 ? -normal : normal;
    if (s.uvs.empty()) {
      hit.textureCoord = {};
    } else {
      Vector2 uv0 = s.uvs[s.triangles[i]];
      Vector2 uv1 = s.uvs[s.triangles[i + 1]];
      Vector2 uv2 = s.uvs[s.triangles[i + 2]];
      // u and v weigh the second and third corners, the first takes the rest: u = 0.25 and v = 0.5
      // give weights 0.25, 0.25 and 0.5.
      hit.textureCoord = uv0 * (1 - u - v) + uv1 * u + uv2 * v;
    }
  }
  return found;
}

}  // namespace engine
