/*
 * Builds shapes as closures that take a point and return its signed distance, each holding its own
 * copies of its parameters and of the shapes it is made from. The combining functions call their
 * parts and merge the results with min, max or an offset, which works only because every part is
 * negative inside. Some shapes are made from others: a star is a polygon, a capsule is a cone with
 * equal radii, and a curve is a union of capsules.
 */
#include "tools/authoring/Sdf.h"

namespace tools {

Sdf Circle(V2 centre, float radius) {
  return [=](V2 p) { return Length(p - centre) - radius; };
}

Sdf Ellipse(V2 centre, float rx, float ry) {
  // The usual first-order estimate: exact enough for a one-pixel edge.
  return [=](V2 p) {
    const V2 d = p - centre;
    const float k0 = Length({d.x / rx, d.y / ry});
    const float k1 = Length({d.x / (rx * rx), d.y / (ry * ry)});
    // Near the centre both lengths go to zero and the quotient below is undefined; the depth there
    // is the shorter radius.
    if (k1 < 1e-6f) return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
  };
}

Sdf Box(V2 centre, float hx, float hy, float radius, float degrees) {
  return [=](V2 p) {
    // Turning the point backwards is the same as turning the box forwards, and lets the rest
    // assume an upright box.
    const V2 local = Rotate(p, centre, -degrees) - centre;
    // The box is shrunk by the radius, measured, then grown again. With hx = 10 and radius 2, a
    // point level with the centre at x = 13 gives qx = 5 and a distance of 5 - 2 = 3.
    const float qx = std::abs(local.x) - hx + radius;
    const float qy = std::abs(local.y) - hy + radius;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Sdf Capsule(V2 a, V2 b, float radius) {
  return Cone(a, b, radius, radius);
}

Sdf Cone(V2 a, V2 b, float ra, float rb) {
  return [=](V2 p) {
    const V2 ab = b - a;
    // The floor avoids dividing by zero when a and b coincide; t is then 0 and the shape is a
    // circle of radius ra.
    const float t = Clamp01(Dot(p - a, ab) / std::max(Dot(ab, ab), 1e-9f));
    return Length(p - (a + ab * t)) - Lerp(ra, rb, t);
  };
}

// Needs at least one point, and neighbouring points must differ because each edge's squared length
// is a divisor. Either winding works.
Sdf Polygon(std::vector<V2> points) {
  return [points = std::move(points)](V2 p) {
    float best = Dot(p - points[0], p - points[0]);
    float sign = 1;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const V2 e = points[j] - points[i];
      const V2 w = p - points[i];
      const V2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
      best = std::min(best, Dot(b, b));
      // Flips the sign for each edge that a horizontal ray from p crosses, so an odd count means
      // inside. One comparison includes equality and the other does not, so a corner shared by two
      // edges is not counted twice.
      const bool c1 = p.y >= points[i].y;
      const bool c2 = p.y < points[j].y;
      const bool c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(best);
  };
}

Sdf Star(V2 centre, float outer, float inner, int points, float degrees) {
  std::vector<V2> corners;
  for (int i = 0; i < points * 2; ++i) {
    // Subtracting 90 degrees puts the first outer corner straight up, as y grows downwards. Five
    // points give ten corners, 36 degrees apart.
    const float a =
        (degrees - 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi /
        180.0f;
    const float r = i % 2 == 0 ? outer : inner;
    corners.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return Polygon(std::move(corners));
}

Sdf Curve(V2 a, V2 c, V2 b, float radius) {
  std::vector<Sdf> pieces;
  constexpr int kSteps = 16;
  V2 previous = a;
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const V2 point = a * ((1 - t) * (1 - t)) + c * (2 * (1 - t) * t) + b * (t * t);
    // The capsules' round caps fill the joints between the straight pieces.
    pieces.push_back(Capsule(previous, point, radius));
    previous = point;
  }
  return Union(std::move(pieces));
}

Sdf Union(std::vector<Sdf> shapes) {
  return [shapes = std::move(shapes)](V2 p) {
    // An empty union keeps this value and so is far outside everywhere.
    float d = 1e9f;
    for (const Sdf& s : shapes) d = std::min(d, s(p));
    return d;
  };
}

Sdf SmoothUnion(std::vector<Sdf> shapes, float k) {
  return [shapes = std::move(shapes), k](V2 p) {
    // Needs at least one shape and a `k` above zero.
    float d = shapes.front()(p);
    for (size_t i = 1; i < shapes.size(); ++i) {
      const float e = shapes[i](p);
      // The blend is strongest where both distances are equal: with d = e = 0 and k = 4, h is 1
      // and the result is -1, so the join swells by a quarter of k. From a difference of k upwards
      // it is a plain min.
      const float h = std::max(k - std::abs(d - e), 0.0f) / k;
      d = std::min(d, e) - h * h * k * 0.25f;
    }
    return d;
  };
}

Sdf Intersect(Sdf a, Sdf b) {
  return [=](V2 p) { return std::max(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf b) {
  return [=](V2 p) { return std::max(a(p), -b(p)); };
}

Sdf Grow(Sdf shape, float by) {
  return [=](V2 p) { return shape(p) - by; };
}

Sdf Outline(Sdf shape, float halfWidth) {
  return [=](V2 p) { return std::abs(shape(p)) - halfWidth; };
}

Sdf Turned(Sdf shape, V2 centre, float degrees) {
  return [=](V2 p) { return shape(Rotate(p, centre, -degrees)); };
}

Sdf Moved(Sdf shape, V2 by) {
  return [=](V2 p) { return shape(p - by); };
}

}  // namespace tools
