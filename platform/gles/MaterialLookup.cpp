/*
 * Each lookup asks its sources in turn and stops at the first that has the property. Texture and
 * VectorArray return references and take no fallback, so they end at the material without asking
 * whether it has one; the value lookups ask the material as well, then hand back the caller's
 * fallback.
 */
#include "platform/gles/MaterialLookup.h"

namespace platform::gles {

const engine::TexturePtr& MaterialLookup::Texture(int id) const {
  if (slot_ && slot_->HasTexture(id)) return slot_->GetTexture(id);
  if (renderer_.HasTexture(id)) return renderer_.GetTexture(id);
  return material_.GetTexture(id);
}

engine::Color MaterialLookup::Color(int id, engine::Color fallback) const {
  if (slot_ && slot_->HasColor(id)) return slot_->GetColor(id);
  if (renderer_.HasColor(id)) return renderer_.GetColor(id);
  if (material_.HasColor(id)) return material_.GetColor(id);
  return fallback;
}

float MaterialLookup::Float(int id, float fallback) const {
  // Presence decides, not the value: when HasFloat reports a 0 in the slot's block, that 0 hides a
  // 0.5 in the material.
  if (slot_ && slot_->HasFloat(id)) return slot_->GetFloat(id);
  if (renderer_.HasFloat(id)) return renderer_.GetFloat(id);
  if (material_.HasFloat(id)) return material_.GetFloat(id);
  return fallback;
}

engine::Vector4 MaterialLookup::Vector(int id, engine::Vector4 fallback) const {
  if (slot_ && slot_->HasVector(id)) return slot_->GetVector(id);
  if (renderer_.HasVector(id)) return renderer_.GetVector(id);
  if (material_.HasVector(id)) return material_.GetVector(id);
  return fallback;
}

const std::vector<engine::Vector4>& MaterialLookup::VectorArray(int id) const {
  if (slot_ && slot_->HasVectorArray(id)) return slot_->GetVectorArray(id);
  if (renderer_.HasVectorArray(id)) return renderer_.GetVectorArray(id);
  return material_.GetVectorArray(id);
}

}  // namespace platform::gles
