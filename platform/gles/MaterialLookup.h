// What one material slot of a renderer draws with: each property from the slot's own block,
// else from the renderer's block, else from the slot's material, else the shader's default.
// The blocks are read where the renderer keeps them, so a frame copies and allocates nothing.
#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace platform::gles {

class MaterialLookup {
 public:
  // `slot` may be null: the slot has no block of its own.
  MaterialLookup(const engine::MaterialPropertyBlock* slot,
                 const engine::MaterialPropertyBlock& renderer, const engine::Material& material)
      : slot_(slot), renderer_(renderer), material_(material) {}

  const engine::TexturePtr& Texture(int id) const;
  engine::Color Color(int id, engine::Color fallback) const;
  float Float(int id, float fallback) const;
  engine::Vector4 Vector(int id, engine::Vector4 fallback) const;
  // Empty when none of the three has one.
  const std::vector<engine::Vector4>& VectorArray(int id) const;

 private:
  const engine::MaterialPropertyBlock* slot_;
  const engine::MaterialPropertyBlock& renderer_;
  const engine::Material& material_;
};

}  // namespace platform::gles
