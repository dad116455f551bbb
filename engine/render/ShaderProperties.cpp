#include "engine/render/ShaderProperties.h"

namespace engine {

void ShaderProperties::SetTexture(int id, TexturePtr value) {
  Put(textures_, id, std::move(value));
}

const TexturePtr& ShaderProperties::GetTexture(int id) const {
  static const TexturePtr none;
  const TexturePtr* found = Find(textures_, id);
  return found ? *found : none;
}

bool ShaderProperties::HasTexture(int id) const {
  return Find(textures_, id) != nullptr;
}

void ShaderProperties::SetColor(int id, Color value) {
  Put(colors_, id, value);
}

Color ShaderProperties::GetColor(int id) const {
  const Color* found = Find(colors_, id);
  return found ? *found : Color::clear();
}

bool ShaderProperties::HasColor(int id) const {
  return Find(colors_, id) != nullptr;
}

void ShaderProperties::SetFloat(int id, float value) {
  Put(floats_, id, value);
}

float ShaderProperties::GetFloat(int id) const {
  const float* found = Find(floats_, id);
  return found ? *found : 0.0f;
}

bool ShaderProperties::HasFloat(int id) const {
  return Find(floats_, id) != nullptr;
}

void ShaderProperties::SetVector(int id, Vector4 value) {
  Put(vectors_, id, value);
}

Vector4 ShaderProperties::GetVector(int id) const {
  const Vector4* found = Find(vectors_, id);
  return found ? *found : Vector4{};
}

bool ShaderProperties::HasVector(int id) const {
  return Find(vectors_, id) != nullptr;
}

void ShaderProperties::SetVectorArray(int id, const std::vector<Vector4>& values) {
  Put(vectorArrays_, id, values);
}

const std::vector<Vector4>& ShaderProperties::GetVectorArray(int id) const {
  static const std::vector<Vector4> none;
  const std::vector<Vector4>* found = Find(vectorArrays_, id);
  return found ? *found : none;
}

bool ShaderProperties::HasVectorArray(int id) const {
  return Find(vectorArrays_, id) != nullptr;
}

void ShaderProperties::AddTo(Fingerprint& into) const {
  for (const Slot<TexturePtr>& s : textures_) into.Add(s.id).Add(s.value.get());
  for (const Slot<Color>& s : colors_) into.Add(s.id).Add(s.value);
  for (const Slot<float>& s : floats_) into.Add(s.id).Add(s.value);
  for (const Slot<Vector4>& s : vectors_) into.Add(s.id).Add(s.value);
  for (const Slot<std::vector<Vector4>>& s : vectorArrays_) {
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
