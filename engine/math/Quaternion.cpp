#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // fmod of a value just below 0 can round up to exactly 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  return AngleAxis(degrees.y, Vector3::up()) * AngleAxis(degrees.x, Vector3::right()) *
         AngleAxis(degrees.z, Vector3::forward());
}

Vector3 Quaternion::EulerAngles() const {
  // Entries of the rotation matrix R = Ry * Rx * Rz, in double: near x = ±90 degrees the
  // angles come from small differences.
  double qx = x, qy = y, qz = z, qw = w;
  double r02 = 2 * (qx * qz + qw * qy);
  double r10 = 2 * (qx * qy + qw * qz);
  double r11 = 1 - 2 * (qx * qx + qz * qz);
  double r12 = 2 * (qy * qz - qw * qx);
  double r22 = 1 - 2 * (qx * qx + qy * qy);
  double cosX = std::sqrt(r10 * r10 + r11 * r11);
  double ax = std::atan2(-r12, cosX);
  double ay, az;
  if (cosX > 1e-6) {
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  } else {
    // Gimbal lock: only y ± z is defined; put it all in y.
    double r00 = 1 - 2 * (qy * qy + qz * qz);
    double r20 = 2 * (qx * qz - qw * qy);
    ay = std::atan2(-r20, r00);
    az = 0;
  }
  constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(static_cast<float>(ax * kToDegrees)),
          WrapDegrees(static_cast<float>(ay * kToDegrees)),
          WrapDegrees(static_cast<float>(az * kToDegrees))};
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(Dot(*this, *this));
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w (q × v) + 2 q × (q × v), with q the vector part.
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  Quaternion r{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
               a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t};
  return r.Normalized();
}

}  // namespace engine
