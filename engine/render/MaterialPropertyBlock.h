// Per-renderer overrides of shader properties. The game changes one property by reading the
// renderer's block into its own, setting the property and writing the block back
// (Renderer::GetPropertyBlock / SetPropertyBlock); the renderer keeps a copy, so a write
// reaches neither the shared material nor any other renderer.
#pragma once

#include "engine/render/ShaderProperties.h"

namespace engine {

class MaterialPropertyBlock : public ShaderProperties {
 public:
  MaterialPropertyBlock() = default;

  // Removes every override; the storage stays for the next fill.
  void Clear() { RemoveAll(); }
  bool isEmpty() const { return Empty(); }
};

}  // namespace engine
