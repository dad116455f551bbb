// The shader property values a Material holds and a MaterialPropertyBlock overrides: textures,
// colours, floats, vectors and vector arrays, each kind keyed by property id (Shader.h). Setting
// a property that is already there reuses its storage, so a steady frame allocates nothing.
#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Fingerprint.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Shader.h"

namespace engine {

class ShaderProperties {
 public:
  // [Textures] a missing texture reads as null
  void SetTexture(int id, TexturePtr value);
  const TexturePtr& GetTexture(int id) const;
  bool HasTexture(int id) const;
  void SetTexture(std::string_view name, TexturePtr value) {
    SetTexture(Shader::PropertyToID(name), std::move(value));
  }
  const TexturePtr& GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
  }
  bool HasTexture(std::string_view name) const { return HasTexture(Shader::PropertyToID(name)); }

  // [Colours] a missing colour reads as transparent black
  void SetColor(int id, Color value);
  Color GetColor(int id) const;
  bool HasColor(int id) const;
  void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  bool HasColor(std::string_view name) const { return HasColor(Shader::PropertyToID(name)); }

  // [Floats] a missing float reads as 0
  void SetFloat(int id, float value);
  float GetFloat(int id) const;
  bool HasFloat(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  bool HasFloat(std::string_view name) const { return HasFloat(Shader::PropertyToID(name)); }

  // [Vectors] a missing vector reads as (0, 0, 0, 0)
  void SetVector(int id, Vector4 value);
  Vector4 GetVector(int id) const;
  bool HasVector(int id) const;
  void SetVector(std::string_view name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
  }
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  bool HasVector(std::string_view name) const { return HasVector(Shader::PropertyToID(name)); }

  // [Vector arrays] a missing array reads as empty
  void SetVectorArray(int id, const std::vector<Vector4>& values);
  const std::vector<Vector4>& GetVectorArray(int id) const;
  bool HasVectorArray(int id) const;
  void SetVectorArray(std::string_view name, const std::vector<Vector4>& values) {
    SetVectorArray(Shader::PropertyToID(name), values);
  }
  const std::vector<Vector4>& GetVectorArray(std::string_view name) const {
    return GetVectorArray(Shader::PropertyToID(name));
  }
  bool HasVectorArray(std::string_view name) const {
    return HasVectorArray(Shader::PropertyToID(name));
  }

  // Folds every value held into `into` (textures by identity), so that the renderer can tell
  // a look that changed from one set again to the same values.
  void AddTo(Fingerprint& into) const;

 protected:
  ShaderProperties() = default;
  // Forgets every value but keeps the storage for the next fill.
  void RemoveAll();
  bool Empty() const;

 private:
  template <class T>
  struct Slot {
    int id;
    T value;
  };
  template <class T>
  using Slots = std::vector<Slot<T>>;

  template <class T>
  static const T* Find(const Slots<T>& slots, int id) {
    for (const Slot<T>& s : slots)
      if (s.id == id) return &s.value;
    return nullptr;
  }
  template <class T, class V>
  static void Put(Slots<T>& slots, int id, V&& value) {
    for (Slot<T>& s : slots)
      if (s.id == id) {
        s.value = std::forward<V>(value);
        return;
      }
    slots.push_back({id, T(std::forward<V>(value))});
  }

  Slots<TexturePtr> textures_;
  Slots<Color> colors_;
  Slots<float> floats_;
  Slots<Vector4> vectors_;
  Slots<std::vector<Vector4>> vectorArrays_;
};

}  // namespace engine
