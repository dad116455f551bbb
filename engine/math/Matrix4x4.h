// Column-major 4 × 4 float matrices for placements (translate-rotate-scale), their inverses
// and projections. Column-major so the renderer can hand them to GL as they are.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

  static constexpr Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
  // Perspective projection to GL clip space; fovY in degrees.
  static Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar);

  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
  Vector3 MultiplyVector(Vector3 v) const;
  Vector4 operator*(Vector4 v) const;
  // General inverse; a singular matrix gives the identity.
  Matrix4x4 Inverse() const;
};

}  // namespace engine
