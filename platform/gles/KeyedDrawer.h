// Draws the meshes of a keyed look (EffectPrograms.h): the colour-pick page ("colour-pick
// page"), which leaves out the regions its "colorArray" names, and its torn piece ("page
// rip"), which keeps only them and crumbles by "_AlphaChange". The world pass hands it such a
// mesh in its place in the painter's order, with the blended state set.
#pragma once

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "platform/gles/EffectPrograms.h"
#include "platform/gles/GlMeshCache.h"
#include "platform/gles/GlTextureCache.h"
#include "platform/gles/MaterialLookup.h"

namespace platform::gles {

struct KeyedLook {
  const engine::TexturePtr* key = nullptr;                // "_Alpha"; null: not a keyed look
  const std::vector<engine::Vector4>* colours = nullptr;  // "colorArray"
  bool keepMatching = false;  // the torn piece; the page leaves them out
  float crumble = 0;          // "_AlphaChange"
};

class KeyedDrawer {
 public:
  KeyedDrawer(GlDevice& device, EffectPrograms& programs, GlTextureCache& textures,
              GlMeshCache& meshes)
      : device_(device), programs_(programs), textures_(textures), meshes_(meshes) {}

  // The keyed look of a material slot; none (key null) for any other shader.
  static KeyedLook LookOf(const engine::Material& material, const MaterialLookup& look);

  // `color` is the premultiplied tint, "_alpha" in it.
  void Draw(const KeyedLook& look, const engine::MeshPtr& mesh, const engine::TexturePtr& main,
            const engine::Matrix4x4& mvp, float depth, const float color[4], bool mirrored);

 private:
  GlDevice& device_;
  EffectPrograms& programs_;
  GlTextureCache& textures_;
  GlMeshCache& meshes_;
  float colours_[KeyedProgram::kColours * 4] = {};
};

}  // namespace platform::gles
