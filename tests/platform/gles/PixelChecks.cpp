/*
 * Turns colours, texels and texture coordinates into values that tests can compare with pixels
 * read back from a frame. FlatOpaque picks out texels whose surroundings are uniform, TexelAt and
 * ToRgb give the colour expected there, and MeshPointAt finds where such a coordinate lies on a
 * mesh.
 */
#include "tests/platform/gles/PixelChecks.h"

#include <algorithm>
#include <cmath>

namespace platform::testing {

Rgb ToRgb(engine::Color color) {
  // Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
  auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {channel(color.r), channel(color.g), channel(color.b)};
}

Rgb Blend(Rgb under, Rgb color, float alpha) {
  // Alpha 0 keeps `under` and 1 gives `color`; from 0 to 20 at 0.82 is 16.4, so 16.
  auto mix = [alpha](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(alpha)));
  };
  return {mix(under.r, color.r), mix(under.g, color.g), mix(under.b, color.b)};
}

engine::Color TexelAt(const engine::Texture2D& texture, engine::Vector2 uv) {
  return texture.GetPixel(static_cast<int>(uv.x * static_cast<float>(texture.width())),
                          static_cast<int>(uv.y * static_cast<float>(texture.height())));
}

bool FlatOpaque(const engine::Texture2D& texture, engine::Vector2 uv, int radius, int spread) {
  const int cx = static_cast<int>(uv.x * static_cast<float>(texture.width()));
  const int cy = static_cast<int>(uv.y * static_cast<float>(texture.height()));
  Rgb centre = ToRgb(texture.GetPixel(cx, cy));
  for (int y = cy - radius; y <= cy + radius; ++y)
    for (int x = cx - radius; x <= cx + radius; ++x) {
      // A square reaching past the texture's border fails, even if its texels inside are uniform.
      if (x < 0 || y < 0 || x >= texture.width() || y >= texture.height()) return false;
      engine::Color c = texture.GetPixel(x, y);
      // Compared with the centre only, so two other texels may differ by up to twice `spread`.
      if (c.a < 1 || ToRgb(c).DistanceTo(centre) > spread) return false;
    }
  return true;
}

std::optional<engine::Vector3> MeshPointAt(const engine::Mesh& mesh, engine::Vector2 uv) {
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const uint16_t i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
    engine::Vector2 a = mesh.uv[i0], b = mesh.uv[i1], c = mesh.uv[i2];
    float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // A triangle with almost no area in texture space has no usable weights, and dividing by its
    // determinant would blow up.
    if (std::fabs(det) < 1e-12f) continue;
    float l1 = ((uv.x - a.x) * (c.y - a.y) - (c.x - a.x) * (uv.y - a.y)) / det;
    float l2 = ((b.x - a.x) * (uv.y - a.y) - (uv.x - a.x) * (b.y - a.y)) / det;
    float l0 = 1 - l1 - l2;
    // Slightly negative weights pass, so rounding does not lose a point on an edge; where
    // triangles share it, the first in index order wins.
    const float slack = -1e-5f;
    if (l0 < slack || l1 < slack || l2 < slack) continue;
    return mesh.vertices[i0] * l0 + mesh.vertices[i1] * l1 + mesh.vertices[i2] * l2;
  }
  return std::nullopt;
}

}  // namespace platform::testing
