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

  // Each property is one the material's shader reads (MaterialContract.h): debug builds
  // check it.
  const engine::TexturePtr& Texture(engine::TextureProperty property) const;
  engine::Color Color(engine::ColorProperty property, engine::Color fallback) const;
  float Float(engine::FloatProperty property, float fallback) const;
  engine::Vector4 Vector(engine::VectorProperty property, engine::Vector4 fallback) const;
  // Empty when none of the three has one.
  const std::vector<engine::Vector4>& VectorArray(engine::VectorArrayProperty property) const;

 private:
  const engine::MaterialPropertyBlock* slot_;
  const engine::MaterialPropertyBlock& renderer_;
  const engine::Material& material_;
};

}  // namespace platform::gles
