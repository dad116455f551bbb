/*
 * Translates a material's stencil settings into GL state around the drawing of one image. Begin
 * decides whether the stencil matters at all, and only then flushes the batch and sets the state.
 * End flushes the image under that state and puts back the defaults, so it belongs after a Begin
 * that returned true.
 */
#include "platform/gles/UiStencil.h"

#include <algorithm>

#include "engine/render/MaterialContract.h"
#include "engine/render/Stencil.h"

namespace platform::gles {

namespace {

using engine::CompareFunction;
using engine::StencilOp;

constexpr engine::FloatProperty kComparison = engine::properties::kStencilComp;
constexpr engine::FloatProperty kReference = engine::properties::kStencil;
constexpr engine::FloatProperty kOperation = engine::properties::kStencilOp;
constexpr engine::FloatProperty kWriteMask = engine::properties::kStencilWriteMask;
constexpr engine::FloatProperty kReadMask = engine::properties::kStencilReadMask;
constexpr GLuint kAllBits = 0xff;

GLenum Comparison(CompareFunction f) {
  switch (f) {
    case CompareFunction::Never:
      return GL_NEVER;
    case CompareFunction::Less:
      return GL_LESS;
    case CompareFunction::Equal:
      return GL_EQUAL;
    case CompareFunction::LessEqual:
      return GL_LEQUAL;
    case CompareFunction::Greater:
      return GL_GREATER;
    case CompareFunction::NotEqual:
      return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual:
      return GL_GEQUAL;
    default:
      return GL_ALWAYS;
  }
}

GLenum Operation(StencilOp op) {
  switch (op) {
    case StencilOp::Zero:
      return GL_ZERO;
    case StencilOp::Replace:
      return GL_REPLACE;
    case StencilOp::IncrementSaturate:
      return GL_INCR;
    case StencilOp::DecrementSaturate:
      return GL_DECR;
    case StencilOp::Invert:
      return GL_INVERT;
    case StencilOp::IncrementWrap:
      return GL_INCR_WRAP;
    case StencilOp::DecrementWrap:
      return GL_DECR_WRAP;
    default:
      return GL_KEEP;
  }
}

// A setting as a whole number: the material keeps floats.
int Setting(const engine::Material& material, engine::FloatProperty property, int fallback) {
  // The cast drops the fraction: 2.9 reads as 2.
  return material.HasFloat(property) ? static_cast<int>(material.GetFloat(property)) : fallback;
}

}  // namespace

bool UiStencil::Begin(const engine::Material* material) {
  if (!material || !device_.hasStencil || !material->HasFloat(kComparison)) return false;
  // Clamped before the cast, so a stray number still names a comparison: 99 becomes Always. This
  // relies on Always being the last enumerator, as the operation below relies on DecrementWrap.
  const auto comparison = static_cast<CompareFunction>(
      std::clamp(Setting(*material, kComparison, 0), 0, static_cast<int>(CompareFunction::Always)));
  const auto operation = static_cast<StencilOp>(
      std::clamp(Setting(*material, kOperation, 0), 0, static_cast<int>(StencilOp::DecrementWrap)));
  // Only the low eight bits count: a mask of 256 becomes 0, and the image then writes nothing.
  const auto writeMask = static_cast<GLuint>(Setting(*material, kWriteMask, kAllBits)) & kAllBits;
  const bool writes = operation != StencilOp::Keep && writeMask != 0;
  // Disabled, or a test that always passes and writes nothing: no stencil at all.
  if (comparison == CompareFunction::Disabled || (comparison == CompareFunction::Always && !writes))
    return false;
  // Quads gathered earlier must be drawn before the state changes, or they would be tested too.
  // The returns above come first, so an image without stencil needs does not split the batch.
  batch_.Flush();
  const GlApi& gl = device_.gl;
  gl.Enable(GL_STENCIL_TEST);
  // GL puts the reference on the left: Less passes where the reference is below the stored value,
  // both masked.
  gl.StencilFunc(Comparison(comparison), Setting(*material, kReference, 0),
                 static_cast<GLuint>(Setting(*material, kReadMask, kAllBits)) & kAllBits);
  // The stored value changes only where the stencil and depth tests both pass.
  gl.StencilOp(GL_KEEP, GL_KEEP, Operation(operation));
  gl.StencilMask(writeMask);
  if (writes) {
    // Blending does not keep an invisible fragment from writing the stencil, so the program's
    // alpha cut is set for images that write. The uniform goes to the program in use, which
    // therefore is bound first.
    device_.UseProgram(program_.program.id());
    gl.Uniform1f(program_.alphaCut, 0);
  }
  return true;
}

void UiStencil::End() {
  // The image may still be waiting in the batch, so it is drawn before the test is switched off.
  batch_.Flush();
  const GlApi& gl = device_.gl;
  gl.Disable(GL_STENCIL_TEST);
  gl.StencilMask(kAllBits);  // as the next frame's clear needs it
  // A uniform keeps its value in the program, so the cut would otherwise carry over to later
  // images. It is reset even where Begin did not change it.
  device_.UseProgram(program_.program.id());
  gl.Uniform1f(program_.alphaCut, BatchProgram::kNoCut);
}

}  // namespace platform::gles
