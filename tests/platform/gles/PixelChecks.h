// What the screenshot tests compare pixels with: texels of the scene's own textures, the
// places on a mesh where a texture coordinate lies, and colours as pixels.
#pragma once

#include <optional>

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "tests/platform/gles/OffscreenGl.h"

namespace platform::testing {

Rgb ToRgb(engine::Color color);
// `over` seen through `color` at its alpha times `alpha`.
Rgb Blend(Rgb under, Rgb color, float alpha);

// The texel at texture coordinate `uv` (v up, as the renderer samples).
engine::Color TexelAt(const engine::Texture2D& texture, engine::Vector2 uv);
// Whether every texel within `radius` of `uv` is opaque and within `spread` of the others in
// each channel: a place where filtering cannot change the colour.
bool FlatOpaque(const engine::Texture2D& texture, engine::Vector2 uv, int radius, int spread = 6);

// The point of `mesh`, in its own space, whose texture coordinate is `uv`; none when no
// triangle covers it.
std::optional<engine::Vector3> MeshPointAt(const engine::Mesh& mesh, engine::Vector2 uv);

}  // namespace platform::testing
