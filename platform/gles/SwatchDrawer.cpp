/*
 * Draws one swatch row as a single quad, with the fragment work left to the swatch program and the
 * colours passed as a uniform array. Draws tells whether an image belongs here, and Draw relies on
 * that answer, since it reads the material without a null test. Draw fills the colour slots,
 * flushes the shared batch, then sets program, uniforms and vertices itself.
 */
#include "platform/gles/SwatchDrawer.h"

#include <algorithm>
#include <cstddef>

#include "engine/ui/RectTransform.h"

namespace platform::gles {

namespace {

using engine::properties::kColorArray;
using engine::properties::kGlow;
constexpr float kNoColour = 9999;  // an empty slot past the list's end

}  // namespace

SwatchDrawer::SwatchDrawer(GlDevice& device, EffectPrograms& programs, QuadBatch& batch,
                           const QuadIndices& indices)
    : device_(device), programs_(programs), batch_(batch), indices_(indices) {
  device_.gl.GenBuffers(1, &buffer_);
  device_.BindArrayBuffer(buffer_);
  // Room for one quad, without data yet; Draw overwrites all four vertices each time.
  device_.gl.BufferData(GL_ARRAY_BUFFER, 4 * sizeof(Vertex), nullptr, GL_DYNAMIC_DRAW);
}

SwatchDrawer::~SwatchDrawer() {
  device_.gl.DeleteBuffers(1, &buffer_);
}

bool SwatchDrawer::Draws(const engine::Image& image) {
  return image.material && image.material->shader == engine::shaders::kSwatches;
}

void SwatchDrawer::Draw(const engine::Image& image) {
  const engine::RectTransform* rect = image.rectTransform();
  const std::vector<engine::Vector4>& list = image.material->GetVectorArray(kColorArray);
  // These returns come before the flush, so an image with nothing to show leaves the batch
  // gathering.
  if (!rect || list.empty() || image.color.a <= 0) return;
  if (!programs_.Ready(device_, ShaderPrograms::kMainTexUnit, ShaderPrograms::kMaskTexUnit)) return;
  const SwatchProgram& program = programs_.swatches;
  // Colours past kColours are dropped. A shorter list is padded, because the whole array is
  // uploaded and would otherwise keep colours from an earlier image.
  const size_t slots = std::min(list.size(), static_cast<size_t>(SwatchProgram::kColours));
  for (size_t i = 0; i < SwatchProgram::kColours; ++i) {
    engine::Vector4 c =
        i < slots ? list[i] : engine::Vector4{kNoColour, kNoColour, kNoColour, kNoColour};
    std::copy(&c.x, &c.x + 4, &colours_[i * 4]);
  }
  // Quads gathered earlier must reach the screen before this one to stay beneath it.
  batch_.Flush();
  const engine::Rect r = rect->screenRect();
  // The corner order is the one QuadIndices expects; u and v run from 0 to 1 across the rectangle.
  const Vertex corners[4] = {{r.x, r.y, 0, 0, 0},
                             {r.x + r.width, r.y, 0, 1, 0},
                             {r.x, r.y + r.height, 0, 0, 1},
                             {r.x + r.width, r.y + r.height, 0, 1, 1}};
  const GlApi& gl = device_.gl;
  device_.UseProgram(program.program.id());
  gl.UniformMatrix4fv(program.matrix, 1, GL_FALSE, batch_.screenMatrix().m);
  gl.Uniform4fv(program.colours, SwatchProgram::kColours, colours_);
  gl.Uniform1f(program.slots, static_cast<float>(slots));
  gl.Uniform4f(program.size, r.width, r.height, 0, 0);
  gl.Uniform1f(program.glow, image.material->GetFloat(kGlow) > 0 ? 1.0f : 0.0f);
  const engine::Color c = image.color;
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  // Premultiplied: colour (1, 0.5, 0) at alpha 0.5 is sent as (0.5, 0.25, 0, 0.5).
  gl.Uniform4f(program.tint, c.r * a, c.g * a, c.b * a, a);
  // Bound before the attribute pointers are set, since GL ties each pointer to the buffer bound at
  // that moment.
  device_.BindArrayBuffer(buffer_);
  gl.BufferSubData(GL_ARRAY_BUFFER, 0, sizeof corners, corners);
  device_.EnableAttributes((1u << kAttribPosition) | (1u << kAttribUv));
  gl.VertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                         reinterpret_cast<const void*>(offsetof(Vertex, x)));
  gl.VertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                         reinterpret_cast<const void*>(offsetof(Vertex, u)));
  device_.SetMirrored(false);
  indices_.Draw(0, 1);
}

}  // namespace platform::gles
