/*
 * Resolves a shader property through three layers, the first that has it winning: the slot's
 * block, the renderer's block, the material. Each method asks whether a layer has the property,
 * not what its value is, so a value of zero set on the slot still hides the others.
 */
#include "platform/gles/MaterialLookup.h"

#include <cassert>

namespace platform::gles {

// Returns a reference into the layer that answered, and takes no fallback: the material's own
// answer is final.
const engine::TexturePtr& MaterialLookup::Texture(engine::TextureProperty property) const {
  assert(material_.shader.Reads(property));
  if (slot_ && slot_->HasTexture(property)) return slot_->GetTexture(property);
  if (renderer_.HasTexture(property)) return renderer_.GetTexture(property);
  return material_.GetTexture(property);
}

engine::Color MaterialLookup::Color(engine::ColorProperty property, engine::Color fallback) const {
  assert(material_.shader.Reads(property));
  if (slot_ && slot_->HasColor(property)) return slot_->GetColor(property);
  if (renderer_.HasColor(property)) return renderer_.GetColor(property);
  if (material_.HasColor(property)) return material_.GetColor(property);
  return fallback;
}

// With nothing on the slot, 0.3 on the renderer and 0.8 on the material, the result is 0.3; the
// fallback counts only when all three lack it.
float MaterialLookup::Float(engine::FloatProperty property, float fallback) const {
  assert(material_.shader.Reads(property));
  if (slot_ && slot_->HasFloat(property)) return slot_->GetFloat(property);
  if (renderer_.HasFloat(property)) return renderer_.GetFloat(property);
  if (material_.HasFloat(property)) return material_.GetFloat(property);
  return fallback;
}

engine::Vector4 MaterialLookup::Vector(engine::VectorProperty property,
                                       engine::Vector4 fallback) const {
  assert(material_.shader.Reads(property));
  if (slot_ && slot_->HasVector(property)) return slot_->GetVector(property);
  if (renderer_.HasVector(property)) return renderer_.GetVector(property);
  if (material_.HasVector(property)) return material_.GetVector(property);
  return fallback;
}

// The reference is good only as long as the layer keeps its array.
const std::vector<engine::Vector4>& MaterialLookup::VectorArray(
    engine::VectorArrayProperty property) const {
  assert(material_.shader.Reads(property));
  if (slot_ && slot_->HasVectorArray(property)) return slot_->GetVectorArray(property);
  if (renderer_.HasVectorArray(property)) return renderer_.GetVectorArray(property);
  return material_.GetVectorArray(property);
}

}  // namespace platform::gles
