// Plain 2D points and straight-alpha colours for the asset generator's rasteriser. Units are
// whatever a drawing chooses; the canvas maps them to pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tools {

constexpr float kPi = 3.14159265358979f;

struct V2 {
  float x = 0, y = 0;
};

inline V2 operator+(V2 a, V2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline V2 operator*(V2 a, float s) {
  return {a.x * s, a.y * s};
}
inline float Dot(V2 a, V2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float Length(V2 a) {
  return std::sqrt(Dot(a, a));
}
inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
// `p` turned by `degrees` about `centre` (clockwise on screen, y pointing down).
inline V2 Rotate(V2 p, V2 centre, float degrees) {
  const float a = degrees * kPi / 180.0f;
  const V2 d = p - centre;
  return {centre.x + d.x * std::cos(a) - d.y * std::sin(a),
          centre.y + d.x * std::sin(a) + d.y * std::cos(a)};
}

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

// A colour from 0xRRGGBB.
inline Rgba Hex(uint32_t rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          alpha};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Rgba WithAlpha(Rgba c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}

// A small deterministic random source, so every run writes the same files.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next() {  // [0, 1)
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state_;
};

}  // namespace tools
