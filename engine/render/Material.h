// A material: the shader a renderer draws with and that shader's property values. Renderers
// share one Material through shared_ptr (all pages share the page template's); game code
// changes the look of one renderer through its MaterialPropertyBlock, never the material.
#pragma once

#include <memory>
#include <string>

#include "engine/render/ShaderProperties.h"

namespace engine {

class Material : public ShaderProperties {
 public:
  explicit Material(ShaderName _shader, std::string _name = {})
      : shader(_shader), name(std::move(_name)) {}
  // The same shader and values; Renderer::material makes its own instance this way.
  Material(const Material&) = default;

  ShaderName shader;  // one the material contract declares: "page", "sticker", ...
  std::string name;

  // The "_MainTex" texture, the one a sticker reads as its current texture.
  const TexturePtr& mainTexture() const;
  void SetMainTexture(TexturePtr texture);
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
