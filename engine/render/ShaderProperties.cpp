/*
 * Keeps property values in five flat lists, one per value type, and reaches them through the
 * header's Put and Find, which scan a list for the id. A setter overwrites the slot with its id or
 * appends a new one, so a list has at most one slot per id, in the order the ids were first set.
 * Getters fall back to a neutral value, so only the Has methods tell an absent property from one
 * set to that value.
 */
#include "engine/render/ShaderProperties.h"

namespace engine {

void ShaderProperties::SetTexture(TextureProperty property, TexturePtr value) {
  Put(textures_, property.id(), std::move(value));
}

const TexturePtr& ShaderProperties::GetTexture(TextureProperty property) const {
  // The getter returns a reference, so its fallback must outlive the call. A reference to a held
  // texture points into the list itself: setting a new texture id may move the slots, and
  // RemoveAll destroys them.
  static const TexturePtr none;
  const TexturePtr* found = Find(textures_, property.id());
  return found ? *found : none;
}

bool ShaderProperties::HasTexture(TextureProperty property) const {
  // A texture set to null still has a slot, so it counts as held although GetTexture reads null
  // either way.
  return Find(textures_, property.id()) != nullptr;
}

void ShaderProperties::SetColor(ColorProperty property, Color value) {
  Put(colors_, property.id(), value);
}

Color ShaderProperties::GetColor(ColorProperty property) const {
  const Color* found = Find(colors_, property.id());
  return found ? *found : Color::clear();
}

bool ShaderProperties::HasColor(ColorProperty property) const {
  return Find(colors_, property.id()) != nullptr;
}

void ShaderProperties::SetFloat(FloatProperty property, float value) {
  Put(floats_, property.id(), value);
}

float ShaderProperties::GetFloat(FloatProperty property) const {
  const float* found = Find(floats_, property.id());
  return found ? *found : 0.0f;
}

bool ShaderProperties::HasFloat(FloatProperty property) const {
  return Find(floats_, property.id()) != nullptr;
}

void ShaderProperties::SetVector(VectorProperty property, Vector4 value) {
  Put(vectors_, property.id(), value);
}

Vector4 ShaderProperties::GetVector(VectorProperty property) const {
  const Vector4* found = Find(vectors_, property.id());
  return found ? *found : Vector4{};
}

bool ShaderProperties::HasVector(VectorProperty property) const {
  return Find(vectors_, property.id()) != nullptr;
}

void ShaderProperties::SetVectorArray(VectorArrayProperty property,
                                      const std::vector<Vector4>& values) {
  Put(vectorArrays_, property.id(), values);
}

const std::vector<Vector4>& ShaderProperties::GetVectorArray(VectorArrayProperty property) const {
  static const std::vector<Vector4> none;
  const std::vector<Vector4>* found = Find(vectorArrays_, property.id());
  return found ? *found : none;
}

bool ShaderProperties::HasVectorArray(VectorArrayProperty property) const {
  return Find(vectorArrays_, property.id()) != nullptr;
}

void ShaderProperties::ForEachId(const std::function<void(int id)>& visit) const {
  for (const Slot<TexturePtr>& s : textures_) visit(s.id);
  for (const Slot<Color>& s : colors_) visit(s.id);
  for (const Slot<float>& s : floats_) visit(s.id);
  for (const Slot<Vector4>& s : vectors_) visit(s.id);
  for (const Slot<std::vector<Vector4>>& s : vectorArrays_) visit(s.id);
}

void ShaderProperties::AddTo(Fingerprint& into) const {
  // Slots are fed in list order, so setting A then B gives another sequence than B then A.
  for (const Slot<TexturePtr>& s : textures_) into.Add(s.id).Add(s.value.get());
  for (const Slot<Color>& s : colors_) into.Add(s.id).Add(s.value);
  for (const Slot<float>& s : floats_) into.Add(s.id).Add(s.value);
  for (const Slot<Vector4>& s : vectors_) into.Add(s.id).Add(s.value);
  for (const Slot<std::vector<Vector4>>& s : vectorArrays_) {
    // The length goes in before the elements, so the sequence shows where each array ends.
    into.Add(s.id).Add(s.value.size());
    for (const Vector4& v : s.value) into.Add(v);
  }
}

void ShaderProperties::RemoveAll() {
  textures_.clear();
  colors_.clear();
  floats_.clear();
  vectors_.clear();
  vectorArrays_.clear();
}

bool ShaderProperties::Empty() const {
  return textures_.empty() && colors_.empty() && floats_.empty() && vectors_.empty() &&
         vectorArrays_.empty();
}

}  // namespace engine
