// The material contract between the scenes and the renderer: every shader a material may name,
// every property a shader reads, the kind of value each property holds and which shaders read
// it. The scenes write looks and the renderer reads them only through these names, so a look is
// declared once: a new one touches this table, the renderer's program for it and the code that
// sets it.
//
// A shader or property named by a string ("page", "_Shadow") is looked up here as the code is
// compiled: a misspelt name, or a float set under a colour's name, does not compile. A name
// that arrives while the game runs (an animation track's) is looked up with Named and refused
// with an error line where it is used, never drawn as something else.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine {

enum class PropertyType : uint8_t { Texture, Color, Float, Vector, VectorArray };

// [Shaders] what each draws; a material names one of them
inline constexpr std::string_view kDeclaredShaders[] = {
    "page",              // a magazine page, the desk, a book's page: a picture under a mask
    "sticker",           // a picture with a back face, tinted, fading and glossy
    "colour-pick page",  // the colour-pick page: regions left out by a colour key
    "page rip",          // a piece torn out of it, crumbling away
    "particles",         // sparks, coins and confetti, each a camera-facing quad
    "ui",                // a UI image: its sprite nine-sliced, under the stencil
    "swatches",          // a UI image drawn as a row of round colour swatches, under the stencil
};
inline constexpr int kDeclaredShaderCount =
    static_cast<int>(sizeof kDeclaredShaders / sizeof kDeclaredShaders[0]);

namespace contract {

constexpr int ShaderIndex(std::string_view name) {
  for (int i = 0; i < kDeclaredShaderCount; ++i)
    if (kDeclaredShaders[i] == name) return i;
  return -1;
}

// The shaders named, one bit each.
consteval uint32_t ReadBy(std::initializer_list<std::string_view> shaders) {
  uint32_t bits = 0;
  for (std::string_view name : shaders) {
    const int index = ShaderIndex(name);
    if (index < 0) throw "no shader of this name is declared (engine/render/MaterialContract.h)";
    bits |= 1u << index;
  }
  return bits;
}

}  // namespace contract

struct PropertyDeclaration {
  std::string_view name;
  PropertyType type;
  uint32_t readBy;  // the shaders that read it, one bit per place in kDeclaredShaders
};

// [Properties] a declared property's id (Shader::PropertyToID) is its place here
inline constexpr PropertyDeclaration kDeclaredProperties[] = {
    // The picture, in the colour atlas.
    {"_MainTex", PropertyType::Texture,
     contract::ReadBy({"page", "sticker", "colour-pick page", "page rip", "particles"})},
    // Its tiling: (repeats across, repeats up, offset across, offset up).
    {"_MainTex_ST", PropertyType::Vector,
     contract::ReadBy({"page", "sticker", "colour-pick page", "page rip"})},
    // A page's mask: its torn outline.
    {"_AlphaTex", PropertyType::Texture, contract::ReadBy({"page"})},
    // The tint, multiplied in.
    {"_Color", PropertyType::Color,
     contract::ReadBy({"page", "sticker", "colour-pick page", "page rip", "particles"})},
    // What the back face shows, seen when a sticker or a book's page turns over.
    {"_backColor", PropertyType::Color,
     contract::ReadBy({"page", "sticker", "colour-pick page", "page rip"})},
    // A fade: 1 whole, 0 gone.
    {"_alpha", PropertyType::Float, contract::ReadBy({"sticker", "colour-pick page", "page rip"})},
    // How dark the soft shadow under it is (0: none, 1: the darkest).
    {"_Shadow", PropertyType::Float, contract::ReadBy({"page", "colour-pick page", "page rip"})},
    // 1 for a glossy streak across the front, 0 for none.
    {"_hasShine", PropertyType::Float, contract::ReadBy({"sticker"})},
    // The colour key: which region of the picture each pixel belongs to.
    {"_Alpha", PropertyType::Texture, contract::ReadBy({"colour-pick page", "page rip"})},
    // How far a torn piece has crumbled away, from 0 to 1.
    {"_AlphaChange", PropertyType::Float, contract::ReadBy({"colour-pick page", "page rip"})},
    // Key colours: the regions the page leaves out, the one region a torn piece keeps, or the
    // swatches of a row (Shader::kMaxVectorArrayLength of them are read).
    {"colorArray", PropertyType::VectorArray,
     contract::ReadBy({"colour-pick page", "page rip", "swatches"})},
    // A swatch row drawn as the soft glow behind it instead.
    {"_Glow", PropertyType::Float, contract::ReadBy({"swatches"})},
    // A sprite's nine-slice border: left, bottom, right, top, in sprite pixels.
    {"_Border", PropertyType::Vector, contract::ReadBy({"ui"})},
    // The stencil test of a UI image and what passing it writes (engine/render/Stencil.h): a
    // material without "_StencilComp" draws without the test.
    {"_StencilComp", PropertyType::Float, contract::ReadBy({"ui", "swatches"})},
    {"_Stencil", PropertyType::Float, contract::ReadBy({"ui", "swatches"})},
    {"_StencilOp", PropertyType::Float, contract::ReadBy({"ui", "swatches"})},
    {"_StencilWriteMask", PropertyType::Float, contract::ReadBy({"ui", "swatches"})},
    {"_StencilReadMask", PropertyType::Float, contract::ReadBy({"ui", "swatches"})},
};
inline constexpr int kDeclaredPropertyCount =
    static_cast<int>(sizeof kDeclaredProperties / sizeof kDeclaredProperties[0]);

namespace contract {

constexpr int PropertyIndex(std::string_view name) {
  for (int i = 0; i < kDeclaredPropertyCount; ++i)
    if (kDeclaredProperties[i].name == name) return i;
  return -1;
}

}  // namespace contract

// A declared shader property that holds values of type T. A string converts to one only when
// the compiler can check it: `block.SetFloat("_alpha", 0.5f)`.
template <PropertyType T>
class PropertyId {
 public:
  consteval PropertyId(const char* name) : id_(contract::PropertyIndex(name)) {
    if (id_ < 0)
      throw "no shader property of this name is declared (engine/render/MaterialContract.h)";
    if (kDeclaredProperties[id_].type != T)
      throw "this property is declared with another type of value";
  }

  // A name that arrives while the game runs: none unless it is declared with type T.
  static constexpr std::optional<PropertyId> Named(std::string_view name) {
    return WithId(contract::PropertyIndex(name));
  }
  // The property of this id (Shader::PropertyToID); none unless it is declared with type T.
  static constexpr std::optional<PropertyId> WithId(int id) {
    if (id < 0 || id >= kDeclaredPropertyCount || kDeclaredProperties[id].type != T)
      return std::nullopt;
    return PropertyId(id, 0);
  }

  // The same id as Shader::PropertyToID(name()).
  constexpr int id() const { return id_; }
  constexpr std::string_view name() const { return kDeclaredProperties[id_].name; }
  constexpr bool operator==(const PropertyId&) const = default;

 private:
  constexpr PropertyId(int id, int) : id_(id) {}

  int id_;
};

using TextureProperty = PropertyId<PropertyType::Texture>;
using ColorProperty = PropertyId<PropertyType::Color>;
using FloatProperty = PropertyId<PropertyType::Float>;
using VectorProperty = PropertyId<PropertyType::Vector>;
using VectorArrayProperty = PropertyId<PropertyType::VectorArray>;

// A declared shader, named as a material names it: `Material("sticker")`.
class ShaderName {
 public:
  consteval ShaderName(const char* name) : index_(contract::ShaderIndex(name)) {
    if (index_ < 0) throw "no shader of this name is declared (engine/render/MaterialContract.h)";
  }

  constexpr std::string_view name() const { return kDeclaredShaders[index_]; }
  // Whether this shader reads the property of this id.
  constexpr bool Reads(int propertyId) const {
    return propertyId >= 0 && propertyId < kDeclaredPropertyCount &&
           (kDeclaredProperties[propertyId].readBy >> index_ & 1u) != 0;
  }
  template <PropertyType T>
  constexpr bool Reads(PropertyId<T> property) const {
    return Reads(property.id());
  }
  constexpr bool operator==(const ShaderName&) const = default;

 private:
  int index_;
};

namespace shaders {
inline constexpr ShaderName kPage{"page"};
inline constexpr ShaderName kSticker{"sticker"};
inline constexpr ShaderName kColourPickPage{"colour-pick page"};
inline constexpr ShaderName kPageRip{"page rip"};
inline constexpr ShaderName kParticles{"particles"};
inline constexpr ShaderName kUi{"ui"};
inline constexpr ShaderName kSwatches{"swatches"};
}  // namespace shaders

namespace properties {
inline constexpr TextureProperty kMainTex{"_MainTex"};
inline constexpr VectorProperty kMainTexTiling{"_MainTex_ST"};
inline constexpr TextureProperty kAlphaTex{"_AlphaTex"};
inline constexpr ColorProperty kColor{"_Color"};
inline constexpr ColorProperty kBackColor{"_backColor"};
inline constexpr FloatProperty kAlpha{"_alpha"};
inline constexpr FloatProperty kShadow{"_Shadow"};
inline constexpr FloatProperty kHasShine{"_hasShine"};
inline constexpr TextureProperty kColourKey{"_Alpha"};
inline constexpr FloatProperty kAlphaChange{"_AlphaChange"};
inline constexpr VectorArrayProperty kColorArray{"colorArray"};
inline constexpr FloatProperty kGlow{"_Glow"};
inline constexpr VectorProperty kBorder{"_Border"};
inline constexpr FloatProperty kStencilComp{"_StencilComp"};
inline constexpr FloatProperty kStencil{"_Stencil"};
inline constexpr FloatProperty kStencilOp{"_StencilOp"};
inline constexpr FloatProperty kStencilWriteMask{"_StencilWriteMask"};
inline constexpr FloatProperty kStencilReadMask{"_StencilReadMask"};
}  // namespace properties

}  // namespace engine
