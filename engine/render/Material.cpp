/*
 * Reads and writes the main texture as an ordinary shader property under the kMainTex id.
 */
#include "engine/render/Material.h"

namespace engine {

const TexturePtr& Material::mainTexture() const {
  return GetTexture(properties::kMainTex);
}

void Material::SetMainTexture(TexturePtr texture) {
  SetTexture(properties::kMainTex, std::move(texture));
}

}  // namespace engine
