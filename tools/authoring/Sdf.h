// Signed-distance shapes for the asset generator: negative inside, positive outside, in drawing
// units. Filling by distance gives clean anti-aliased edges, and growing the union of a
// picture's shapes gives its white sticker outline.
#pragma once

#include <functional>
#include <vector>

#include "tools/authoring/Geometry.h"

namespace tools {

using Sdf = std::function<float(V2)>;

Sdf Circle(V2 centre, float radius);
Sdf Ellipse(V2 centre, float rx, float ry);
// A rectangle of half size (hx, hy) with corners rounded by `radius`, turned by `degrees`.
Sdf Box(V2 centre, float hx, float hy, float radius = 0, float degrees = 0);
// A stroke from a to b, `radius` thick on each side, with round caps.
Sdf Capsule(V2 a, V2 b, float radius);
// A capsule whose radius goes from ra at a to rb at b.
Sdf Cone(V2 a, V2 b, float ra, float rb);
Sdf Polygon(std::vector<V2> points);
Sdf Star(V2 centre, float outer, float inner, int points, float degrees = 0);
// A quadratic curve from a through control c to b, as a stroke.
Sdf Curve(V2 a, V2 c, V2 b, float radius);

Sdf Union(std::vector<Sdf> shapes);
// A union whose joins are rounded over `k` units: blobs, balloons, clouds.
Sdf SmoothUnion(std::vector<Sdf> shapes, float k);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Grow(Sdf shape, float by);
Sdf Outline(Sdf shape, float halfWidth);  // a band along the shape's edge
Sdf Turned(Sdf shape, V2 centre, float degrees);
Sdf Moved(Sdf shape, V2 by);

}  // namespace tools
