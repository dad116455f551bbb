// The scene as the main camera sees it: every mesh renderer (pages, pictures, the desk, the
// book) through its shared material and overrides, and every sprite renderer, drawn in
// painter's order — by sorting order, then far to near, then in the order they went live.
// Page-shader renderers whose material asks for a "_Shadow" get a soft one under them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/gles/GlMeshCache.h"
#include "platform/gles/GlTextureCache.h"
#include "platform/gles/MaterialLookup.h"
#include "platform/gles/PageShadows.h"
#include "platform/gles/QuadBatch.h"
#include "platform/gles/ShaderPrograms.h"

namespace platform::gles {

class WorldPass {
 public:
  WorldPass(GlDevice& device, ShaderPrograms& programs, GlTextureCache& textures,
            GlMeshCache& meshes, QuadBatch& batch, PageShadows& shadows);

  // Starts a frame seen by `camera` with its view-projection matrix.
  void Begin(const engine::Camera& camera, const engine::Matrix4x4& viewProjection);
  // Takes a mesh or sprite renderer in; false for any other kind (particles draw elsewhere).
  bool Add(engine::Renderer& renderer);
  // Draws what was added and is not drawn yet, up to sorting order `lastOrder`: the frame's
  // first call sorts, so the part under the canvases and the part over them are one order.
  void DrawUpTo(int lastOrder);

  int drawnItems() const { return static_cast<int>(items_.size()); }

 private:
  struct Item {
    int order;
    float depth;  // view-space distance along the camera's axis
    uint32_t sequence;
    engine::Renderer* renderer;
    const engine::MeshPtr* mesh;  // null for a sprite
    int slot;
  };

  void DrawMesh(const Item& item);
  void DrawPage(const MaterialLookup& look, const engine::Matrix4x4& model, const GlMesh& mesh);
  void DrawShadow(const MaterialLookup& look, const engine::Matrix4x4& model, const GlMesh& mesh,
                  float strength);
  void DrawSticker(const MaterialLookup& look, const engine::Matrix4x4& model, const GlMesh& mesh);
  void DrawSprite(const engine::SpriteRenderer& renderer);
  // What one draw of the mesh program takes.
  struct MeshLook {
    GLuint main, mask;
    bool maskInAlpha;
    engine::Vector4 tiling;
    engine::Color color;  // straight, not premultiplied
    float alpha;          // times the colour's
    engine::Color back;
  };
  void Draw(const engine::Matrix4x4& model, const GlMesh& mesh, const MeshLook& look);

  GlDevice& device_;
  ShaderPrograms& programs_;
  GlTextureCache& textures_;
  GlMeshCache& meshes_;
  QuadBatch& batch_;
  PageShadows& shadows_;
  engine::Matrix4x4 view_;
  engine::Matrix4x4 viewProjection_;
  std::vector<Item> items_;  // capacity kept from frame to frame
  size_t drawn_ = 0;         // items_ drawn so far this frame
  bool sorted_ = false;
  engine::MaterialPropertyBlock rendererBlock_;
  engine::MaterialPropertyBlock slotBlock_;
  const engine::Renderer* blockOwner_ = nullptr;  // whose overrides rendererBlock_ holds
};

}  // namespace platform::gles
