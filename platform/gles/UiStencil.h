// The stencil state a UI image's material asks for with "_StencilComp", "_Stencil",
// "_StencilOp", "_StencilWriteMask" and "_StencilReadMask" (engine/render/Stencil.h), set for
// that image alone: what the batch gathered before it is drawn first. An image that writes the
// stencil writes it only where it shows, so a rounded panel masks its own shape. A context
// without a stencil buffer draws such an image plainly.
#pragma once

#include "engine/render/Material.h"
#include "platform/gles/QuadBatch.h"
#include "platform/gles/ShaderPrograms.h"

namespace platform::gles {

class UiStencil {
 public:
  UiStencil(GlDevice& device, QuadBatch& batch, const BatchProgram& program)
      : device_(device), batch_(batch), program_(program) {}

  // True, with the state set, when `material` asks for something of the stencil; End() then
  // puts the state back once the image is drawn.
  bool Begin(const engine::Material* material);
  void End();

 private:
  GlDevice& device_;
  QuadBatch& batch_;
  const BatchProgram& program_;
};

}  // namespace platform::gles
