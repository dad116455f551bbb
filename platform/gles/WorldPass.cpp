#include "platform/gles/WorldPass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace platform::gles {

namespace {

const int kMainTex = engine::Shader::PropertyToID("_MainTex");
const int kMainTexTiling = engine::Shader::PropertyToID("_MainTex_ST");
const int kAlphaTex = engine::Shader::PropertyToID("_AlphaTex");
const int kColor = engine::Shader::PropertyToID("_Color");
const int kBackColor = engine::Shader::PropertyToID("_backColor");
const int kAlpha = engine::Shader::PropertyToID("_alpha");
const int kShadow = engine::Shader::PropertyToID("_Shadow");

const engine::Vector4 kNoTiling{1, 1, 0, 0};
// The light comes from the top left, a little in front: shadows fall down and to the right.
const engine::Vector3 kShadowOffset{0.16f, -0.24f, 0};  // world units
const engine::Color kShadowColor{0.16f, 0.08f, 0.03f, 1};

void SetPremultiplied(const GlApi& gl, GLint location, engine::Color c, float alpha = 1) {
  float a = std::clamp(c.a * alpha, 0.0f, 1.0f);
  gl.Uniform4f(location, c.r * a, c.g * a, c.b * a, a);
}

float Determinant3(const engine::Matrix4x4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

engine::Matrix4x4 Scaled(const engine::Matrix4x4& m, float sx, float sy) {
  engine::Matrix4x4 r = m;
  for (int row = 0; row < 4; ++row) {
    r.at(row, 0) *= sx;
    r.at(row, 1) *= sy;
  }
  return r;
}

}  // namespace

WorldPass::WorldPass(GlDevice& device, ShaderPrograms& programs, GlTextureCache& textures,
                     GlMeshCache& meshes, QuadBatch& batch, PageShadows& shadows)
    : device_(device),
      programs_(programs),
      textures_(textures),
      meshes_(meshes),
      batch_(batch),
      shadows_(shadows) {
  items_.reserve(256);
}

void WorldPass::Begin(const engine::Camera& camera, const engine::Matrix4x4& viewProjection) {
  view_ = camera.worldToCameraMatrix();
  viewProjection_ = viewProjection;
  items_.clear();
  drawn_ = 0;
  sorted_ = false;
  blockOwner_ = nullptr;
}

bool WorldPass::Add(engine::Renderer& renderer) {
  const engine::MeshPtr* mesh = nullptr;
  if (auto* meshRenderer = dynamic_cast<engine::MeshRenderer*>(&renderer)) {
    mesh = &meshRenderer->mesh;
  } else if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(&renderer)) {
    mesh = &skinned->sharedMesh;
  } else if (!dynamic_cast<engine::SpriteRenderer*>(&renderer)) {
    return false;
  }
  float depth = view_.MultiplyPoint(renderer.transform()->position()).z;
  auto sequence = static_cast<uint32_t>(items_.size());
  if (!mesh) {
    items_.push_back({renderer.sortingOrder, depth, sequence, &renderer, nullptr, 0});
    return true;
  }
  if (!*mesh) return true;
  const int slots = static_cast<int>(renderer.sharedMaterials().size());
  for (int slot = 0; slot < slots; ++slot)
    items_.push_back({renderer.sortingOrder, depth, sequence, &renderer, mesh, slot});
  return true;
}

void WorldPass::DrawUpTo(int lastOrder) {
  if (!sorted_) {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      if (a.order != b.order) return a.order < b.order;
      if (a.depth != b.depth) return a.depth > b.depth;
      if (a.sequence != b.sequence) return a.sequence < b.sequence;
      return a.slot < b.slot;
    });
    sorted_ = true;
  }
  for (; drawn_ < items_.size() && items_[drawn_].order <= lastOrder; ++drawn_) {
    const Item& item = items_[drawn_];
    if (item.mesh) {
      batch_.Flush();
      DrawMesh(item);
    } else {
      DrawSprite(static_cast<const engine::SpriteRenderer&>(*item.renderer));
    }
  }
  batch_.Flush();
}

void WorldPass::DrawMesh(const Item& item) {
  const engine::Renderer& renderer = *item.renderer;
  const engine::MaterialPtr& material = renderer.sharedMaterials()[static_cast<size_t>(item.slot)];
  if (!material) return;
  if (blockOwner_ != &renderer) {
    renderer.GetPropertyBlock(rendererBlock_);
    blockOwner_ = &renderer;
  }
  renderer.GetPropertyBlock(slotBlock_, item.slot);
  MaterialLookup look(slotBlock_, rendererBlock_, *material);
  engine::Matrix4x4 model = renderer.transform()->localToWorldMatrix();
  const GlMesh& mesh = meshes_.Get(*item.mesh);
  device_.SetMirrored(Determinant3(model) < 0);
  if (material->shaderName == "sticker") {
    DrawSticker(look, model, mesh);
    return;
  }
  float shadow = look.Float(kShadow, 0);
  if (shadow > 0) DrawShadow(look, model, mesh, shadow);
  DrawPage(look, model, mesh);
}

void WorldPass::DrawPage(const MaterialLookup& look, const engine::Matrix4x4& model,
                         const GlMesh& mesh) {
  engine::Vector4 tiling = look.Vector(kMainTexTiling, kNoTiling);
  GlTexture& main = textures_.Get(look.Texture(kMainTex));
  textures_.SetRepeat(main, !(tiling == kNoTiling));
  const engine::TexturePtr& maskTexture = look.Texture(kAlphaTex);
  const GlTexture& mask = textures_.Get(maskTexture);
  // A mask with transparency holds the page in its alpha, an opaque one in its grey.
  Draw(model, mesh,
       {main.id, mask.id, maskTexture && mask.hasAlpha, tiling,
        look.Color(kColor, engine::Color::white()), 1, engine::Color::white()});
}

void WorldPass::DrawShadow(const MaterialLookup& look, const engine::Matrix4x4& model,
                           const GlMesh& mesh, float strength) {
  const PageShadow& shadow = shadows_.Get(look.Texture(kAlphaTex));
  engine::Matrix4x4 placed = Scaled(model, shadow.scaleX, shadow.scaleY);
  placed.at(0, 3) += kShadowOffset.x;
  placed.at(1, 3) += kShadowOffset.y;
  placed.at(2, 3) += kShadowOffset.z;
  Draw(placed, mesh,
       {textures_.Get(shadow.texture).id, textures_.Get(nullptr).id, false, kNoTiling, kShadowColor,
        std::min(strength, 1.0f), engine::Color::white()});
}

void WorldPass::DrawSticker(const MaterialLookup& look, const engine::Matrix4x4& model,
                            const GlMesh& mesh) {
  engine::Vector4 tiling = look.Vector(kMainTexTiling, kNoTiling);
  GlTexture& main = textures_.Get(look.Texture(kMainTex));
  textures_.SetRepeat(main, !(tiling == kNoTiling));
  Draw(model, mesh,
       {main.id, textures_.Get(nullptr).id, false, tiling,
        look.Color(kColor, engine::Color::white()), look.Float(kAlpha, 1),
        look.Color(kBackColor, engine::Color::white())});
}

void WorldPass::Draw(const engine::Matrix4x4& model, const GlMesh& mesh, const MeshLook& look) {
  const GlApi& gl = device_.gl;
  const MeshProgram& program = programs_.mesh;
  device_.UseProgram(program.program.id());
  engine::Matrix4x4 mvp = viewProjection_ * model;
  gl.UniformMatrix4fv(program.mvp, 1, GL_FALSE, mvp.m);
  gl.Uniform4f(program.uvTransform, look.tiling.x, look.tiling.y, look.tiling.z, look.tiling.w);
  SetPremultiplied(gl, program.color, look.color, look.alpha);
  SetPremultiplied(gl, program.backColor, look.back);
  gl.Uniform4f(program.maskChannel, look.maskInAlpha ? 0.0f : 1.0f, 0, 0,
               look.maskInAlpha ? 1.0f : 0.0f);
  device_.BindTexture(ShaderPrograms::kMainTexUnit, look.main);
  device_.BindTexture(ShaderPrograms::kMaskTexUnit, look.mask);
  meshes_.Bind(mesh);
  device_.DrawTriangles(mesh.indexCount, nullptr);
}

void WorldPass::DrawSprite(const engine::SpriteRenderer& renderer) {
  const engine::Sprite* sprite = renderer.sprite.get();
  if (!sprite || renderer.color.a <= 0) return;
  engine::Matrix4x4 model = renderer.transform()->localToWorldMatrix();
  engine::Vector2 lo = sprite->boundsMin(), hi = sprite->boundsMax();
  engine::Vector2 uvLo = sprite->uvMin(), uvHi = sprite->uvMax();
  engine::Color c = renderer.color;
  float a = std::clamp(c.a, 0.0f, 1.0f);
  auto channel = [](float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  uint8_t r = channel(c.r * a), g = channel(c.g * a), b = channel(c.b * a), alpha = channel(a);
  auto corner = [&](float x, float y, float u, float v) {
    engine::Vector3 p = model.MultiplyPoint({x, y, 0});
    return BatchVertex{p.x, p.y, p.z, u, v, r, g, b, alpha, 0, 0};
  };
  batch_.Use(textures_.Get(sprite->texture()).id, BatchSpace::World);
  batch_.Add(corner(lo.x, lo.y, uvLo.x, uvLo.y), corner(hi.x, lo.y, uvHi.x, uvLo.y),
             corner(lo.x, hi.y, uvLo.x, uvHi.y), corner(hi.x, hi.y, uvHi.x, uvHi.y));
}

}  // namespace platform::gles
