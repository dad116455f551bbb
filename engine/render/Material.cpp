/*
 * Treats the main texture as an ordinary shader property, under an id that is looked up once.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {

const int kMainTex = Shader::PropertyToID("_MainTex");

}  // namespace

const TexturePtr& Material::mainTexture() const {
  return GetTexture(kMainTex);
}

void Material::SetMainTexture(TexturePtr texture) {
  SetTexture(kMainTex, std::move(texture));
}

}  // namespace engine
