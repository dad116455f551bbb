// The scene as the main camera sees it: every mesh renderer (pages, pictures, the desk, the
// book) through its shared material and overrides, and every sprite renderer, in painter's
// order — by sorting order, then far to near, then in the order they went live — which the
// depth buffer keeps: each thing's place in that order is its depth.
//
// What is opaque is drawn first, nearest first and unblended, so that what it covers is
// rejected before it is shaded; the rest is blended over it, farthest first. A quad (MeshQuad)
// is cut along where its textures are opaque (OpaqueArea): an opaque middle and a blended rim
// (a page's torn edge, a picture's outline). Parts wholly behind an opaque middle in front are
// skipped (ScreenOccluders), and so are parts off the screen. Quads are batched by texture;
// any other mesh is drawn on its own, and so are a sticker with shine and the keyed looks of
// the colour-pick page (KeyedDrawer).
//
// Page-shader renderers whose material asks for a "_Shadow" get a soft one under them, over
// everything below them. A page under another such page adds its shadow only as far as the
// one above has moved off it: a stack casts one shadow, its top page's, and the page a swipe
// uncovers casts its own again as the page above slides away.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "platform/gles/DamageTracker.h"
#include "platform/gles/GlMeshCache.h"
#include "platform/gles/GlTextureCache.h"
#include "platform/gles/KeyedDrawer.h"
#include "platform/gles/MeshQuad.h"
#include "platform/gles/PageShadows.h"
#include "platform/gles/ScreenOccluders.h"
#include "platform/gles/ShaderPrograms.h"
#include "platform/gles/WorldQuads.h"

namespace platform::gles {

class WorldPass {
 public:
  WorldPass(GlDevice& device, ShaderPrograms& programs, GlTextureCache& textures,
            GlMeshCache& meshes, WorldQuads& quads, PageShadows& shadows);

  // Starts a frame seen by `camera` with its view-projection matrix, on a screen of
  // `width` x `height` pixels.
  void Begin(const engine::Camera& camera, const engine::Matrix4x4& viewProjection, int width,
             int height);
  // Takes a mesh or sprite renderer in; false for any other kind (particles draw elsewhere).
  bool Add(engine::Renderer& renderer);
  // Names every item added to `tracker`, in the painter's order, with a fingerprint of what
  // it draws and the pixels it (and its shadow) can reach.
  void Track(DamageTracker& tracker);
  // Draws what was added and is not drawn yet, up to sorting order `lastOrder`: the frame's
  // first call sorts, so the part under the canvases and the part over them are one order,
  // one depth.
  void DrawUpTo(int lastOrder);

  int drawnItems() const { return static_cast<int>(items_.size()); }

 private:
  struct Item {
    int order;
    float depth;        // view-space distance along the camera's axis
    uint32_t sequence;  // the renderer's, in the order they went live; its model's index
    engine::Renderer* renderer;
    int slot;
  };
  // What one item draws, worked out from its renderer once a frame.
  struct Piece {
    const engine::Renderer* renderer = nullptr;
    bool drawn = false;
    bool isQuad = false;
    bool frontFacing = false;
    bool swap = false;  // the corners go round the other way for the front to face its side
    int rank = 0;       // in the painter's order; the shadow takes rank - 1
    MeshQuad quad;      // in the mesh's space
    engine::Vector3 corners[4];  // in the world, by texture coordinate as quad.corners
    engine::Vector4 clip[4];     // the same in clip space
    ScreenQuad screen;
    engine::Matrix4x4 model;
    const engine::MeshPtr* mesh = nullptr;
    const engine::TexturePtr* main = nullptr;
    const engine::TexturePtr* mask = nullptr;  // null: none
    engine::Vector4 tiling{1, 1, 0, 0};
    float color[4] = {1, 1, 1, 1};  // premultiplied
    float back[4] = {1, 1, 1, 1};   // premultiplied
    float shadow = 0;               // how dark its shadow is; 0 for none
    float shine = 0;                // a sticker's "_hasShine"
    KeyedLook keyed;                // the colour-pick page and its torn piece
  };
  // A rectangle of a quad's texture coordinates to draw as one part.
  struct Part {
    float u0, v0, u1, v1;
    float tileU = 0, tileV = 0;  // the tile's whole tiled coordinates, for a tiled quad
  };

  // Sorts the items and works out their pieces, once a frame.
  void Prepare();
  void Prepare(const Item& item, Piece& piece) const;
  void PrepareMesh(const Item& item, Piece& piece) const;
  void PrepareSprite(const Item& item, Piece& piece) const;
  void PlaceQuad(Piece& piece) const;
  // Stacked pages cast one shadow: see the banner.
  void WeighShadows();
  uint64_t FingerprintOf(const Item& item, const Piece& piece) const;
  // Where the piece can draw on the screen, its shadow included.
  PixelRect BoundsOf(const Piece& piece);
  void AddMeshBounds(const Piece& piece, const engine::Matrix4x4& model, PixelBounds& bounds) const;
  void EmitQuad(const Piece& piece);
  void EmitShadow(const Piece& piece);
  // The part of the shadow `cast` (its texture coordinates) that the opaque middle of `page`
  // hides; empty when none.
  UvRect HiddenUnderPage(const Piece& page, const Piece& cast);
  const PageShadow& ShadowOf(const Piece& piece);
  // A tiled quad: one part a tile, so that its texture can lie in the atlas.
  void EmitTiles(const Piece& piece);
  // The most texels of a texture `width` x `height` laid across `piece` `scale` times each way
  // that one pixel covers.
  float TexelsPerPixel(const Piece& piece, int width, int height, float scaleU, float scaleV) const;
  // The mip level `texture` is read at up to, laid across `piece` `scale` times each way.
  int LevelOf(const Piece& piece, const GlTexture& texture, float scaleU, float scaleV) const;
  // The single-level form of `texture` where `piece` draws it no smaller than its texels;
  // null elsewhere.
  const GlTexture* Magnified(const Piece& piece, const engine::TexturePtr& texture, bool repeats,
                             float scaleU, float scaleV);
  // The part of `piece` that can be drawn opaque; empty when none can.
  UvRect OpaqueMiddle(const Piece& piece, const GlTexture& main, const GlTexture& mask) const;
  // Whether all of a tiled `piece` can.
  bool AllOpaque(const Piece& piece, const GlTexture& tile, const GlTexture& mask) const;
  void EmitPart(const Piece& piece, const Part& part, int rank, const GlTexture& main,
                const GlTexture& mask, bool opaque);
  void DrawMesh(int token);
  float DepthOf(int rank) const;
  // Puts `piece` where `model` takes `corners`: in the world, in clip space, on the screen.
  void Place(Piece& piece, const engine::Matrix4x4& model,
             const engine::Vector3 (&corners)[4]) const;
  ScreenQuad ToScreen(const engine::Vector4 (&clip)[4]) const;
  // Wholly off one side of the screen: nothing of it can show.
  bool OffScreen(const ScreenQuad& quad) const;

  GlDevice& device_;
  ShaderPrograms& programs_;
  GlTextureCache& textures_;
  GlMeshCache& meshes_;
  WorldQuads& quads_;
  PageShadows& shadows_;
  KeyedDrawer keyed_;
  engine::Matrix4x4 view_;
  engine::Matrix4x4 viewProjection_;
  float width_ = 1, height_ = 1;
  std::vector<Item> items_;                // capacities kept from frame to frame
  std::vector<engine::Matrix4x4> models_;  // each renderer's placement, by its sequence
  std::vector<Piece> pieces_;              // in painter's order
  std::vector<size_t> casters_;            // pieces that cast a shadow, nearest first
  ScreenOccluders occluders_;
  int ranks_ = 2;
  size_t drawn_ = 0;  // items drawn so far this frame
  bool prepared_ = false;
};

}  // namespace platform::gles
