// The shader property values a Material holds and a MaterialPropertyBlock overrides: textures,
// colours, floats, vectors and vector arrays, each named by a property of the material contract
// (MaterialContract.h) of its type and kept by the property's id. Setting a property that is
// already there reuses its storage, so a steady frame allocates nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Fingerprint.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/MaterialContract.h"
#include "engine/render/Shader.h"

namespace engine {

class ShaderProperties {
 public:
  // [Textures] a missing texture reads as null
  void SetTexture(TextureProperty property, TexturePtr value);
  const TexturePtr& GetTexture(TextureProperty property) const;
  bool HasTexture(TextureProperty property) const;

  // [Colours] a missing colour reads as transparent black
  void SetColor(ColorProperty property, Color value);
  Color GetColor(ColorProperty property) const;
  bool HasColor(ColorProperty property) const;

  // [Floats] a missing float reads as 0
  void SetFloat(FloatProperty property, float value);
  float GetFloat(FloatProperty property) const;
  bool HasFloat(FloatProperty property) const;

  // [Vectors] a missing vector reads as (0, 0, 0, 0)
  void SetVector(VectorProperty property, Vector4 value);
  Vector4 GetVector(VectorProperty property) const;
  bool HasVector(VectorProperty property) const;

  // [Vector arrays] a missing array reads as empty
  void SetVectorArray(VectorArrayProperty property, const std::vector<Vector4>& values);
  const std::vector<Vector4>& GetVectorArray(VectorArrayProperty property) const;
  bool HasVectorArray(VectorArrayProperty property) const;

  // Folds every value held into `into` (textures by identity), so that the renderer can tell
  // a look that changed from one set again to the same values.
  void AddTo(Fingerprint& into) const;
  // Calls `visit` with the id (Shader::PropertyToID) of every value held.
  void ForEachId(const std::function<void(int id)>& visit) const;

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
