/*
 * Draws one mesh with the keyed program, matching a key texture against a list of colours. LookOf
 * decides from the shader whether a material has such a look and gathers its inputs; Draw uploads
 * them as uniforms, binds the picture and the key texture, and issues the triangles.
 */
#include "platform/gles/KeyedDrawer.h"

#include <algorithm>

#include "platform/gles/ShaderPrograms.h"

namespace platform::gles {

namespace {

constexpr float kNoColour = 9999;  // matches no key

}  // namespace

// The look points at the texture and colours where they are kept, so it must be drawn before those
// change or go away.
KeyedLook KeyedDrawer::LookOf(const engine::Material& material, const MaterialLookup& look) {
  using namespace engine::properties;
  const bool page = material.shader == engine::shaders::kColourPickPage;
  if (!page && material.shader != engine::shaders::kPageRip) return {};
  return {&look.Texture(kColourKey), &look.VectorArray(kColorArray), !page,
          look.Float(kAlphaChange, 0)};
}

void KeyedDrawer::Draw(const KeyedLook& look, const engine::MeshPtr& mesh,
                       const engine::TexturePtr& main, const engine::Matrix4x4& mvp, float depth,
                       const float color[4], bool mirrored) {
  // While the programs are not ready the mesh is skipped for this call.
  if (!programs_.Ready(device_, ShaderPrograms::kMainTexUnit, ShaderPrograms::kMaskTexUnit)) return;
  const KeyedProgram& program = programs_.keyed;
  const std::vector<engine::Vector4>& colours = *look.colours;
  // Every slot is rewritten because colours_ outlives the call: with two colours given, the rest
  // become 9999 instead of keeping the previous mesh's. Colours beyond kColours are ignored.
  for (size_t i = 0; i < KeyedProgram::kColours; ++i) {
    engine::Vector4 c = i < colours.size()
                            ? colours[i]
                            : engine::Vector4{kNoColour, kNoColour, kNoColour, kNoColour};
    std::copy(&c.x, &c.x + 4, &colours_[i * 4]);
  }
  const GlTexture& picture = textures_.Get(main);
  // The key is dereferenced unchecked, so callers must first rule out a look whose key is null.
  const GlTexture& key = textures_.Get(*look.key);
  const GlApi& gl = device_.gl;
  device_.UseProgram(program.program.id());
  gl.UniformMatrix4fv(program.mvp, 1, GL_FALSE, mvp.m);
  gl.Uniform1f(program.depth, depth);
  const engine::Vector4& p = picture.uvRect;
  gl.Uniform4f(program.uvTransform, p.x, p.y, p.z, p.w);
  const engine::Vector4& k = key.uvRect;
  gl.Uniform4f(program.keyTransform, k.x, k.y, k.z, k.w);
  gl.Uniform4fv(program.colours, KeyedProgram::kColours, colours_);
  gl.Uniform1f(program.keep, look.keepMatching ? 1.0f : 0.0f);
  gl.Uniform1f(program.crumble, look.crumble);
  gl.Uniform4f(program.color, color[0], color[1], color[2], color[3]);
  device_.BindTexture(ShaderPrograms::kMainTexUnit, picture.id);
  device_.BindTexture(ShaderPrograms::kMaskTexUnit, key.id);
  device_.SetMirrored(mirrored);
  const GlMesh& glMesh = meshes_.Get(mesh);
  meshes_.Bind(glMesh);
  device_.DrawTriangles(glMesh.indexCount, nullptr);
}

}  // namespace platform::gles
