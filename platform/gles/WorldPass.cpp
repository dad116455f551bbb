#include "platform/gles/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Fingerprint.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/gles/MaterialLookup.h"

namespace platform::gles {

namespace {

using namespace engine::properties;

const engine::Vector4 kNoTiling{1, 1, 0, 0};
const engine::TexturePtr kNoTexture;
// The light comes from the top left, a little in front: shadows fall down and to the right.
const engine::Vector3 kShadowOffset{0.16f, -0.24f, 0};  // world units
const engine::Color kShadowColor{0.16f, 0.08f, 0.03f, 1};
// A shadow whose page hides none of it is cut 6 x 6, so that the parts of its middle under
// other pages are skipped.
constexpr int kShadowCuts = 6;
// Pixels inside the edge of a page's opaque middle from where the shadow under it is left out.
constexpr float kHiddenMargin = 2;
// A tiled quad of more tiles than this is drawn whole, on a texture of its own that repeats.
constexpr int kMaxTiles = 256;
// A page this share of its shorter side off the page above it casts its whole shadow.
constexpr float kStackedShare = 0.25f;
// A shadow fainter than this changes no pixel by half a step of 8 bits: it is not drawn.
constexpr float kFaintestShadow = 1.0f / 1024;
// A back face darkens towards the edge that lifts first (the mesh program does the same).
constexpr float kBackShade = 0.86f, kBackShadeRise = 0.14f;

// The combined alpha is clamped to 0 to 1 before it scales the colour, so an alpha above 1 cannot
// brighten it.
void Premultiply(engine::Color c, float alpha, float out[4]) {
  float a = std::clamp(c.a * alpha, 0.0f, 1.0f);
  out[0] = c.r * a;
  out[1] = c.g * a;
  out[2] = c.b * a;
  out[3] = a;
}

// The determinant of the upper 3 x 3 part. Its sign is what the callers use: negative means the
// placement mirrors, which turns the winding of triangles round.
float Determinant3(const engine::Matrix4x4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// The page's placement made larger in its own x and y, and moved by the shadow's offset.
engine::Matrix4x4 ShadowPlacement(const engine::Matrix4x4& m, const PageShadow& shadow) {
  engine::Matrix4x4 r = m;
  for (int row = 0; row < 4; ++row) {
    r.at(row, 0) *= shadow.scaleX;
    r.at(row, 1) *= shadow.scaleY;
  }
  // Added to the translation after the scaling, so the shadow falls the same way and distance in
  // the world however the page is turned or sized.
  r.at(0, 3) += kShadowOffset.x;
  r.at(1, 3) += kShadowOffset.y;
  r.at(2, 3) += kShadowOffset.z;
  return r;
}

// Positive when b lies counterclockwise of a, with y pointing up.
float Cross(engine::Vector2 a, engine::Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

float Length(engine::Vector2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

// A mere offset counts as tiling too, since it can push coordinates past the texture's edge.
bool IsTiled(const engine::Vector4& tiling) {
  return !(tiling == kNoTiling);
}

bool IsWhite(const float (&color)[4]) {
  return color[0] == 1 && color[1] == 1 && color[2] == 1 && color[3] == 1;
}

// The mip level a sample at `texelsPerPixel` reads up to, with room for a driver's rougher
// level of detail.
int LevelFor(float texelsPerPixel) {
  if (texelsPerPixel <= 0) return 0;
  // The added 0.5 is the room: 3 texels a pixel give 1.58 + 0.5, so level 3, and 1 texel a pixel
  // gives level 1 instead of 0.
  return std::max(0, static_cast<int>(std::ceil(std::log2(texelsPerPixel) + 0.5f)));
}

}  // namespace

WorldPass::WorldPass(GlDevice& device, ShaderPrograms& programs, GlTextureCache& textures,
                     GlMeshCache& meshes, WorldQuads& quads, PageShadows& shadows)
    : device_(device),
      programs_(programs),
      textures_(textures),
      meshes_(meshes),
      quads_(quads),
      shadows_(shadows),
      keyed_(device, programs.effects, textures, meshes) {
  items_.reserve(256);
  models_.reserve(256);
  pieces_.reserve(256);
  casters_.reserve(32);
}

// Sizes are in pixels. The view matrix serves the depth sort, while corners are placed with
// `viewProjection`. The items hold plain pointers, so the renderers added must live until the last
// DrawUpTo of the frame.
void WorldPass::Begin(const engine::Camera& camera, const engine::Matrix4x4& viewProjection,
                      int width, int height) {
  view_ = camera.worldToCameraMatrix();
  viewProjection_ = viewProjection;
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  items_.clear();
  models_.clear();
  drawn_ = 0;
  prepared_ = false;
}

bool WorldPass::Add(engine::Renderer& renderer) {
  const engine::RendererKind kind = renderer.kind();
  // False tells the caller that nothing was collected and the particles are still to be drawn.
  if (kind == engine::RendererKind::Particles) return false;
  // Its placement once a frame: where it is, how deep, and what its pieces are placed by.
  auto sequence = static_cast<uint32_t>(models_.size());
  models_.push_back(renderer.transform()->localToWorldMatrix());
  const engine::Matrix4x4& model = models_.back();
  // The depth of the renderer's origin, not of its nearest point, so all its slots share one depth
  // and are ordered by slot.
  float depth = view_.MultiplyPoint({model.at(0, 3), model.at(1, 3), model.at(2, 3)}).z;
  const int slots = kind == engine::RendererKind::Sprite
                        ? 1
                        : static_cast<int>(renderer.sharedMaterials().size());
  for (int slot = 0; slot < slots; ++slot)
    items_.push_back({renderer.sortingOrder, depth, sequence, &renderer, slot});
  return true;
}

void WorldPass::Track(DamageTracker& tracker) {
  if (!prepared_) Prepare();
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    if (!piece.drawn) continue;
    tracker.Add(piece.renderer, items_[i].slot, FingerprintOf(items_[i], piece), BoundsOf(piece));
  }
}

// Draws the items not yet drawn whose order is at most `lastOrder`, which is inclusive.
void WorldPass::DrawUpTo(int lastOrder) {
  if (!prepared_) Prepare();
  // This part's pieces nearest first, so that what is opaque hides what comes after it.
  size_t end = drawn_;
  while (end < items_.size() && items_[end].order <= lastOrder) ++end;
  // Occluders count within one part: earlier parts are already on the screen, and a later part has
  // yet to be emitted.
  occluders_.Clear();
  quads_.Begin(viewProjection_);
  for (size_t i = end; i-- > drawn_;) {
    const Piece& piece = pieces_[i];
    if (!piece.drawn) continue;
    if (piece.isQuad) {
      // The page goes before its shadow, so that its opaque middle is already an occluder when the
      // shadow's cuts are tested.
      EmitQuad(piece);
      if (piece.shadow > 0) EmitShadow(piece);
    } else {
      // A mesh is put in by its rank alone. DrawMesh gets the same number back and tells from it
      // the piece and whether the shadow is meant.
      quads_.AddMesh(piece.rank);
      if (piece.shadow > 0) quads_.AddMesh(piece.rank - 1);
    }
  }
  drawn_ = end;
  // Emitting looks textures up and may bring in new ones, so this stands after it and before the
  // draw that samples them.
  textures_.Commit();
  quads_.Draw([this](int token) { DrawMesh(token); });
}

void WorldPass::Prepare() {
  // The larger view depth sorts first, as the farther one. Sequence and slot settle ties, because
  // std::sort keeps no order among equals and pages at one depth could otherwise swap from frame
  // to frame.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.sequence != b.sequence) return a.sequence < b.sequence;
    return a.slot < b.slot;
  });
  // Two ranks an item: its own, and below it its shadow's.
  const int count = static_cast<int>(items_.size());
  // At least 2, so that DepthOf has no zero to divide by. Item 0 takes rank 1 with its shadow at
  // 0, item 2 takes rank 5 with its shadow at 4.
  ranks_ = std::max(2, 2 * count);
  pieces_.resize(items_.size());
  for (int i = 0; i < count; ++i) {
    Piece& piece = pieces_[static_cast<size_t>(i)];
    // The pieces are reused from frame to frame, and the preparing code returns early in places,
    // so leftovers such as `drawn` have to be wiped first.
    piece = Piece();
    piece.rank = 2 * i + 1;
    Prepare(items_[static_cast<size_t>(i)], piece);
  }
  // Needs every piece placed, since a shadow is weighed against the pages above its own.
  WeighShadows();
  prepared_ = true;
}

// [Preparing]

void WorldPass::Prepare(const Item& item, Piece& piece) const {
  piece.renderer = item.renderer;
  if (item.renderer->kind() == engine::RendererKind::Sprite) {
    PrepareSprite(item, piece);
  } else {
    PrepareMesh(item, piece);
  }
}

void WorldPass::PrepareMesh(const Item& item, Piece& piece) const {
  const engine::Renderer& renderer = *item.renderer;
  const engine::MaterialPtr& material = renderer.sharedMaterials()[static_cast<size_t>(item.slot)];
  if (!material) return;
  piece.mesh = renderer.kind() == engine::RendererKind::Mesh
                   ? &static_cast<const engine::MeshRenderer&>(renderer).mesh
                   : &static_cast<const engine::SkinnedMeshRenderer&>(renderer).sharedMesh;
  if (!*piece.mesh) return;
  MaterialLookup look(renderer.slotPropertyBlock(item.slot), renderer.propertyBlock(), *material);
  piece.model = models_[item.sequence];
  piece.main = &look.Texture(kMainTex);
  piece.tiling = look.Vector(kMainTexTiling, kNoTiling);
  const engine::Color white = engine::Color::white();
  // A back face, seen as a sticker or a book's page turns over, in its back colour.
  Premultiply(look.Color(kBackColor, white), 1, piece.back);
  piece.keyed = KeyedDrawer::LookOf(*material, look);
  if (material->shader == engine::shaders::kSticker) {
    Premultiply(look.Color(kColor, white), look.Float(kAlpha, 1), piece.color);
    piece.shine = look.Float(kHasShine, 0);
  } else if (piece.keyed.key) {
    Premultiply(look.Color(kColor, white), look.Float(kAlpha, 1), piece.color);
    piece.shadow = std::min(look.Float(kShadow, 0), 1.0f);
  } else {
    piece.mask = &look.Texture(kAlphaTex);
    Premultiply(look.Color(kColor, white), 1, piece.color);
    piece.shadow = std::min(look.Float(kShadow, 0), 1.0f);
  }
  piece.drawn = true;
  // Shine and keyed looks are the mesh program's and the keyed program's alone.
  if (piece.shine > 0 || piece.keyed.key) return;
  if (auto quad = MeshQuad::Of(**piece.mesh)) {
    piece.isQuad = true;
    piece.quad = *quad;
    PlaceQuad(piece);
  }
}

void WorldPass::PrepareSprite(const Item& item, Piece& piece) const {
  const auto& renderer = static_cast<const engine::SpriteRenderer&>(*item.renderer);
  const engine::Sprite* sprite = renderer.sprite.get();
  if (!sprite || renderer.color.a <= 0) return;
  engine::Vector2 lo = sprite->boundsMin(), hi = sprite->boundsMax();
  // The corners go by texture coordinate, (0, 0), (1, 0), (0, 1), (1, 1), the order in which
  // EmitPart blends them.
  piece.quad.corners[0] = {lo.x, lo.y, 0};
  piece.quad.corners[1] = {hi.x, lo.y, 0};
  piece.quad.corners[2] = {lo.x, hi.y, 0};
  piece.quad.corners[3] = {hi.x, hi.y, 0};
  piece.quad.uvMin = sprite->uvMin();
  piece.quad.uvMax = sprite->uvMax();
  piece.quad.normal = -engine::Vector3::forward();
  piece.model = models_[item.sequence];
  piece.main = &sprite->texture();
  Premultiply(renderer.color, 1, piece.color);
  piece.drawn = true;
  piece.isQuad = true;
  PlaceQuad(piece);
  // A sprite looks the same from both sides.
  if (!piece.frontFacing && piece.screen.visible) {
    // Exchanging left and right reverses the winding, so the sprite is drawn with its front
    // colour. A sprite that is not `visible` has no known facing and is left alone.
    piece.swap = !piece.swap;
    piece.frontFacing = true;
  }
}

void WorldPass::PlaceQuad(Piece& piece) const {
  const MeshQuad& quad = piece.quad;
  Place(piece, piece.model, quad.corners);
  // Drawn as bottom-left, bottom-right, top-left, top-right, a quad faces the side its corners
  // turn clockwise to; turned around, when that is not the side its mesh faces in the world.
  engine::Vector3 alongU = quad.corners[1] - quad.corners[0];
  engine::Vector3 alongV = quad.corners[2] - quad.corners[0];
  float facing = engine::Vector3::Dot(engine::Vector3::Cross(alongV, alongU), quad.normal);
  // Either a mirroring placement or a normal on the other side calls for a swap; both together
  // cancel out. With u along x, v along y and a normal of -z, the facing is positive and a
  // mirrored placement alone swaps.
  piece.swap = Determinant3(piece.model) * facing < 0;
  // Clockwise on the screen: the front is towards the camera.
  const engine::Vector2* s = piece.screen.corners;  // around: 00, 10, 11, 01
  engine::Vector2 bottomLeft = piece.swap ? s[1] : s[0];
  engine::Vector2 bottomRight = piece.swap ? s[0] : s[1];
  engine::Vector2 topLeft = piece.swap ? s[2] : s[3];
  // With up (0, 1) and right (1, 0) the cross product is -1, so clockwise is negative. A quad with
  // a corner behind the eye counts as not facing front, which also keeps it from being treated as
  // opaque.
  piece.frontFacing =
      piece.screen.visible && Cross(topLeft - bottomLeft, bottomRight - bottomLeft) < 0;
}

void WorldPass::WeighShadows() {
  casters_.clear();
  for (size_t i = pieces_.size(); i-- > 0;) {
    Piece& piece = pieces_[i];
    if (!piece.drawn || !piece.isQuad || piece.shadow <= 0) continue;
    const engine::Vector3* c = piece.corners;
    engine::Vector3 centre = (c[0] + c[3]) * 0.5f;
    engine::Vector3 alongU = c[1] - c[0], alongV = c[2] - c[0];
    float sizeU = alongU.Magnitude(), sizeV = alongV.Magnitude();
    if (sizeU <= 0 || sizeV <= 0) continue;
    // How far it lies off each page above it, in its own plane.
    float nearest = -1;
    for (size_t above : casters_) {
      const engine::Vector3* b = pieces_[above].corners;
      engine::Vector3 offset = centre - (b[0] + b[3]) * 0.5f;
      float u = engine::Vector3::Dot(offset, alongU) / sizeU;
      float v = engine::Vector3::Dot(offset, alongV) / sizeV;
      float distance = std::sqrt(u * u + v * v);
      if (nearest < 0 || distance < nearest) nearest = distance;
    }
    if (nearest >= 0)
      piece.shadow *= std::min(1.0f, nearest / (kStackedShare * std::min(sizeU, sizeV)));
    if (piece.shadow < kFaintestShadow) piece.shadow = 0;
    casters_.push_back(i);
  }
}

// [Tracking]

uint64_t WorldPass::FingerprintOf(const Item& item, const Piece& piece) const {
  // Everything the emitting below reads of the piece; the camera is the scene's.
  engine::Fingerprint f;
  f.Add(item.order).Add(piece.isQuad).Add(piece.frontFacing).Add(piece.swap);
  f.Add(piece.quad.corners).Add(piece.quad.uvMin).Add(piece.quad.uvMax).Add(piece.quad.normal);
  f.Add(piece.model).Add(piece.mesh ? piece.mesh->get() : nullptr);
  f.Add(piece.main ? piece.main->get() : nullptr).Add(piece.mask ? piece.mask->get() : nullptr);
  f.Add(piece.tiling).Add(piece.color).Add(piece.back).Add(piece.shadow).Add(piece.shine);
  const KeyedLook& keyed = piece.keyed;
  f.Add(keyed.key ? keyed.key->get() : nullptr).Add(keyed.keepMatching).Add(keyed.crumble);
  if (keyed.colours)
    for (const engine::Vector4& colour : *keyed.colours) f.Add(colour);
  return f.value();
}

PixelRect WorldPass::BoundsOf(const Piece& piece) {
  const int width = static_cast<int>(width_), height = static_cast<int>(height_);
  PixelBounds bounds;
  auto addQuad = [&bounds](const ScreenQuad& quad) {
    if (!quad.visible) bounds.AddEverything();
    for (const engine::Vector2& p : quad.corners) bounds.Add(p.x, p.y);
  };
  if (piece.isQuad) {
    addQuad(piece.screen);
  } else {
    AddMeshBounds(piece, piece.model, bounds);
  }
  if (piece.shadow > 0) {
    const engine::Matrix4x4 placement = ShadowPlacement(piece.model, ShadowOf(piece));
    if (piece.isQuad) {
      Piece cast;
      Place(cast, placement, piece.quad.corners);
      addQuad(cast.screen);
    } else {
      AddMeshBounds(piece, placement, bounds);
    }
  }
  return bounds.rect(width, height);
}

void WorldPass::AddMeshBounds(const Piece& piece, const engine::Matrix4x4& model,
                              PixelBounds& bounds) const {
  const engine::Matrix4x4 mvp = viewProjection_ * model;
  for (const engine::Vector3& v : (*piece.mesh)->vertices) {
    const engine::Vector4 c = mvp * engine::Vector4{v.x, v.y, v.z, 1};
    if (c.w <= 1e-4f) {
      bounds.AddEverything();
      return;
    }
    bounds.Add((c.x / c.w * 0.5f + 0.5f) * width_, (c.y / c.w * 0.5f + 0.5f) * height_);
  }
}

// [Emitting]

void WorldPass::EmitQuad(const Piece& piece) {
  // Tested before the textures are looked up, so a hidden page costs no lookup.
  if (OffScreen(piece.screen) || occluders_.Hide(piece.screen)) return;
  if (IsTiled(piece.tiling)) {
    EmitTiles(piece);
    return;
  }
  const GlTexture& main = textures_.Get(*piece.main);
  const GlTexture& mask = textures_.GetMask(piece.mask ? *piece.mask : kNoTexture);
  const engine::Vector2 lo = piece.quad.uvMin, hi = piece.quad.uvMax;
  // The part that is opaque in both picture and mask can be drawn without blending and can hide
  // what lies behind; only the rim around it needs blending.
  UvRect middle = OpaqueMiddle(piece, main, mask);
  if (middle.empty()) {
    EmitPart(piece, {lo.x, lo.y, hi.x, hi.y}, piece.rank, main, mask, false);
    return;
  }
  // The rim around the middle, then the middle: nine parts, less those of no size.
  const float us[4] = {lo.x, middle.u0, middle.u1, hi.x};
  const float vs[4] = {lo.y, middle.v0, middle.v1, hi.y};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      if ((row == 1 && column == 1) || us[column + 1] <= us[column] || vs[row + 1] <= vs[row])
        continue;
      EmitPart(piece, {us[column], vs[row], us[column + 1], vs[row + 1]}, piece.rank, main, mask,
               false);
    }
  // Last, so that the quad's own rim is not tested against this part as an occluder.
  EmitPart(piece, {middle.u0, middle.v0, middle.u1, middle.v1}, piece.rank, main, mask, true);
}

void WorldPass::EmitShadow(const Piece& piece) {
  const PageShadow& shadow = ShadowOf(piece);
  engine::Matrix4x4 placement = ShadowPlacement(piece.model, shadow);
  Piece cast = piece;
  Place(cast, placement, piece.quad.corners);
  if (OffScreen(cast.screen) || occluders_.Hide(cast.screen)) return;
  cast.tiling = kNoTiling;
  Premultiply(kShadowColor, piece.shadow, cast.color);
  Premultiply(engine::Color::white(), 1, cast.back);
  // Magnified several times over: its one level, read linear.
  const GlTexture* magnified = Magnified(cast, shadow.texture, false, 1, 1);
  const GlTexture& main = magnified ? *magnified : textures_.Get(shadow.texture);
  const GlTexture& mask = textures_.GetMask(kNoTexture);
  const engine::Vector2 lo = piece.quad.uvMin, hi = piece.quad.uvMax;
  // Under the page's opaque middle nothing of it shows: only the band around that is drawn.
  const UvRect hidden = HiddenUnderPage(piece, cast);
  if (!hidden.empty()) {
    const float us[4] = {lo.x, hidden.u0, hidden.u1, hi.x};
    const float vs[4] = {lo.y, hidden.v0, hidden.v1, hi.y};
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column)
        if (!(row == 1 && column == 1) && us[column + 1] > us[column] && vs[row + 1] > vs[row])
          EmitPart(cast, {us[column], vs[row], us[column + 1], vs[row + 1]}, piece.rank - 1, main,
                   mask, false);
    return;
  }
  const float stepU = (hi.x - lo.x) / kShadowCuts, stepV = (hi.y - lo.y) / kShadowCuts;
  for (int row = 0; row < kShadowCuts; ++row)
    for (int column = 0; column < kShadowCuts; ++column) {
      const float u0 = lo.x + stepU * static_cast<float>(column);
      const float v0 = lo.y + stepV * static_cast<float>(row);
      // The last cut ends exactly on the edge.
      const float u1 = column + 1 == kShadowCuts ? hi.x : u0 + stepU;
      const float v1 = row + 1 == kShadowCuts ? hi.y : v0 + stepV;
      EmitPart(cast, {u0, v0, u1, v1}, piece.rank - 1, main, mask, false);
    }
}

UvRect WorldPass::HiddenUnderPage(const Piece& page, const Piece& cast) {
  if (IsTiled(page.tiling) || !cast.screen.visible) return {};
  const UvRect middle = OpaqueMiddle(page, textures_.Get(*page.main),
                                     textures_.GetMask(page.mask ? *page.mask : kNoTexture));
  if (middle.empty()) return {};
  const engine::Vector2 lo = page.quad.uvMin, hi = page.quad.uvMax;
  // A point of the page's plane as the shadow's share of its sides (s, t): the shadow is the
  // page made larger and moved, so the two planes are one and its sides lie along the page's.
  const engine::Vector3* c = cast.corners;
  const engine::Vector3 e1 = c[1] - c[0], e2 = c[2] - c[0];
  const float a = engine::Vector3::Dot(e1, e1), b = engine::Vector3::Dot(e1, e2);
  const float d = engine::Vector3::Dot(e2, e2), det = a * d - b * b;
  if (std::fabs(det) < 1e-12f) return {};
  auto shareOf = [&](float u, float v) {
    const float s = (u - lo.x) / (hi.x - lo.x), t = (v - lo.y) / (hi.y - lo.y);
    const engine::Vector3 p = page.corners[0] + (page.corners[1] - page.corners[0]) * s +
                              (page.corners[2] - page.corners[0]) * t - c[0];
    const float pe1 = engine::Vector3::Dot(p, e1), pe2 = engine::Vector3::Dot(p, e2);
    return engine::Vector2{(d * pe1 - b * pe2) / det, (a * pe2 - b * pe1) / det};
  };
  const engine::Vector2 p00 = shareOf(middle.u0, middle.v0), p10 = shareOf(middle.u1, middle.v0);
  const engine::Vector2 p01 = shareOf(middle.u0, middle.v1), p11 = shareOf(middle.u1, middle.v1);
  // The largest upright rectangle inside, less a margin of pixels for rasterising's rounding.
  const engine::Vector2* s = cast.screen.corners;  // around: 00, 10, 11, 01
  const float alongU = std::min(Length(s[1] - s[0]), Length(s[2] - s[3]));
  const float alongV = std::min(Length(s[3] - s[0]), Length(s[2] - s[1]));
  if (alongU <= 0 || alongV <= 0) return {};
  const float marginS = kHiddenMargin / alongU, marginT = kHiddenMargin / alongV;
  const float s0 = std::max({p00.x, p01.x, 0.0f}) + marginS;
  const float s1 = std::min({p10.x, p11.x, 1.0f}) - marginS;
  const float t0 = std::max({p00.y, p10.y, 0.0f}) + marginT;
  const float t1 = std::min({p01.y, p11.y, 1.0f}) - marginT;
  if (s1 <= s0 || t1 <= t0) return {};
  return {lo.x + s0 * (hi.x - lo.x), lo.y + t0 * (hi.y - lo.y), lo.x + s1 * (hi.x - lo.x),
          lo.y + t1 * (hi.y - lo.y)};
}

// The shape follows the mask alone: pages without one ask for the shadow of the empty texture,
// whatever their picture shows.
const PageShadow& WorldPass::ShadowOf(const Piece& piece) {
  const engine::TexturePtr& mask = piece.mask ? *piece.mask : kNoTexture;
  return shadows_.Get(mask, textures_.CoverageOf(mask));
}

void WorldPass::EmitTiles(const Piece& piece) {
  const GlTexture& mask = textures_.GetMask(piece.mask ? *piece.mask : kNoTexture);
  const engine::Vector2 lo = piece.quad.uvMin, hi = piece.quad.uvMax;
  const engine::Vector4& t = piece.tiling;
  // Drawn larger than its texels (the desk), one quad wrapping around its one level.
  if (const GlTexture* magnified = Magnified(piece, *piece.main, true, t.x, t.y)) {
    EmitPart(piece, {lo.x, lo.y, hi.x, hi.y}, piece.rank, *magnified, mask,
             AllOpaque(piece, *magnified, mask));
    return;
  }
  const GlTexture& tile = textures_.GetTile(*piece.main);
  // Whole tiles lie between whole numbers of the tiled coordinate u * t.x + t.z.
  auto span = [](float a, float b, int& first, int& last) {
    first = static_cast<int>(std::floor(std::min(a, b)));
    last = static_cast<int>(std::ceil(std::max(a, b))) - 1;
    return last - first + 1;
  };
  int firstU = 0, lastU = 0, firstV = 0, lastV = 0;
  const int tiles = span(lo.x * t.x + t.z, hi.x * t.x + t.z, firstU, lastU) *
                    span(lo.y * t.y + t.w, hi.y * t.y + t.w, firstV, lastV);
  const bool opaque = AllOpaque(piece, tile, mask);
  if (tile.repeats || tiles > kMaxTiles || t.x == 0 || t.y == 0) {
    // One quad on a texture that wraps around by itself.
    const GlTexture& whole = tile.repeats ? tile : textures_.GetRepeating(*piece.main);
    EmitPart(piece, {lo.x, lo.y, hi.x, hi.y}, piece.rank, whole, mask,
             AllOpaque(piece, whole, mask));
    return;
  }
  // Tile k's texture coordinates along one side, [first, last], within the quad's [low, high].
  auto tileSide = [](int k, float scale, float offset, float low, float high, float& first,
                     float& last) {
    first = (static_cast<float>(k) - offset) / scale;
    last = (static_cast<float>(k + 1) - offset) / scale;
    if (first > last) std::swap(first, last);
    first = std::max(first, low);
    last = std::min(last, high);
  };
  for (int ku = firstU; ku <= lastU; ++ku)
    for (int kv = firstV; kv <= lastV; ++kv) {
      Part part{0, 0, 0, 0, static_cast<float>(ku), static_cast<float>(kv)};
      tileSide(ku, t.x, t.z, lo.x, hi.x, part.u0, part.u1);
      tileSide(kv, t.y, t.w, lo.y, hi.y, part.v0, part.v1);
      if (part.u1 > part.u0 && part.v1 > part.v0)
        EmitPart(piece, part, piece.rank, tile, mask, opaque);
    }
}

float WorldPass::TexelsPerPixel(const Piece& piece, int width, int height, float scaleU,
                                float scaleV) const {
  // The quad's sides on the screen: the shorter of each pair gives the most texels a pixel.
  const engine::Vector2* s = piece.screen.corners;  // around: 00, 10, 11, 01
  const float alongU = std::min(Length(s[1] - s[0]), Length(s[2] - s[3]));
  const float alongV = std::min(Length(s[3] - s[0]), Length(s[2] - s[1]));
  if (alongU <= 0 || alongV <= 0) return std::numeric_limits<float>::infinity();
  const engine::Vector2 lo = piece.quad.uvMin, hi = piece.quad.uvMax;
  const float texelsU = static_cast<float>(width) * (hi.x - lo.x) * std::fabs(scaleU);
  const float texelsV = static_cast<float>(height) * (hi.y - lo.y) * std::fabs(scaleV);
  return std::max(texelsU / alongU, texelsV / alongV);
}

int WorldPass::LevelOf(const Piece& piece, const GlTexture& texture, float scaleU,
                       float scaleV) const {
  const float texels = TexelsPerPixel(piece, texture.width, texture.height, scaleU, scaleV);
  return std::isinf(texels) ? OpaqueArea::kLevels : LevelFor(texels);
}

const GlTexture* WorldPass::Magnified(const Piece& piece, const engine::TexturePtr& texture,
                                      bool repeats, float scaleU, float scaleV) {
  if (!texture || !piece.screen.visible ||
      TexelsPerPixel(piece, texture->width(), texture->height(), scaleU, scaleV) > 1)
    return nullptr;
  return textures_.GetMagnified(texture, repeats);
}

UvRect WorldPass::OpaqueMiddle(const Piece& piece, const GlTexture& main,
                               const GlTexture& mask) const {
  // A back face shows its back colour and a tint below full alpha lets things through, so neither
  // has an opaque middle.
  if (!piece.frontFacing || piece.color[3] < 1) return {};
  const engine::Vector2 lo = piece.quad.uvMin, hi = piece.quad.uvMax;
  return UvRect{lo.x, lo.y, hi.x, hi.y}
      .Intersect(main.opaque.UpTo(LevelOf(piece, main, 1, 1)))
      .Intersect(mask.opaque.UpTo(LevelOf(piece, mask, 1, 1)));
}

bool WorldPass::AllOpaque(const Piece& piece, const GlTexture& tile, const GlTexture& mask) const {
  if (!piece.frontFacing || piece.color[3] < 1) return false;
  const engine::Vector2 lo = piece.quad.uvMin, hi = piece.quad.uvMax;
  const UvRect tiles = tile.opaque.UpTo(LevelOf(piece, tile, piece.tiling.x, piece.tiling.y));
  const UvRect masked = mask.opaque.UpTo(LevelOf(piece, mask, 1, 1));
  // The picture must be opaque over its full 0 to 1, as each tile shows all of it, but the mask
  // just over the quad's own range, as it is not tiled.
  return tiles.u0 <= 0 && tiles.v0 <= 0 && tiles.u1 >= 1 && tiles.v1 >= 1 && masked.u0 <= lo.x &&
         masked.v0 <= lo.y && masked.u1 >= hi.x && masked.v1 >= hi.y;
}

void WorldPass::EmitPart(const Piece& piece, const Part& part, int rank, const GlTexture& main,
                         const GlTexture& mask, bool opaque) {
  // The opaque program draws the texture as it is: a tinted part is blended, which looks the
  // same over what it hides.
  opaque = opaque && IsWhite(piece.color);
  // The flat quad's point at texture coordinate (u, v), in the world and in clip space: both
  // are the same blend of the quad's corners.
  const engine::Vector2 lo = piece.quad.uvMin, hi = piece.quad.uvMax;
  const float s0 = (part.u0 - lo.x) / (hi.x - lo.x), s1 = (part.u1 - lo.x) / (hi.x - lo.x);
  const float t0 = (part.v0 - lo.y) / (hi.y - lo.y), t1 = (part.v1 - lo.y) / (hi.y - lo.y);
  auto at = [](const auto(&c)[4], float s, float t) {
    return c[0] + (c[1] - c[0]) * s + (c[2] - c[0]) * t;
  };
  const engine::Vector3 p00 = at(piece.corners, s0, t0), p10 = at(piece.corners, s1, t0);
  const engine::Vector3 p01 = at(piece.corners, s0, t1), p11 = at(piece.corners, s1, t1);
  const engine::Vector4 clip[4] = {at(piece.clip, s0, t0), at(piece.clip, s1, t0),
                                   at(piece.clip, s0, t1), at(piece.clip, s1, t1)};
  ScreenQuad screen = ToScreen(clip);
  if (OffScreen(screen) || (!opaque && occluders_.Hide(screen))) return;

  const float depth = DepthOf(rank);
  const engine::Vector4& tiling = piece.tiling;
  auto vertex = [&](engine::Vector3 p, float u, float v) {
    WorldVertex w{};
    w.x = p.x;
    w.y = p.y;
    w.z = p.z;
    w.depth = depth;
    // Within its tile, for a tile of a texture laid in tiles.
    const float tu = u * tiling.x + tiling.z, tv = v * tiling.y + tiling.w;
    w.u = (tu - part.tileU) * main.uvRect.x + main.uvRect.z;
    w.v = (tv - part.tileV) * main.uvRect.y + main.uvRect.w;
    w.maskU = u * mask.uvRect.x + mask.uvRect.z;
    w.maskV = v * mask.uvRect.y + mask.uvRect.w;
    std::copy(piece.color, piece.color + 4, w.color);
    const float shade = kBackShade + kBackShadeRise * tv;
    w.back[0] = piece.back[0] * shade;
    w.back[1] = piece.back[1] * shade;
    w.back[2] = piece.back[2] * shade;
    w.back[3] = piece.back[3];
    return w;
  };
  WorldQuad quad;
  quad.main = main.id;
  quad.mask = mask.white ? 0 : mask.id;
  if (piece.swap) {
    quad.corners[0] = vertex(p10, part.u1, part.v0);
    quad.corners[1] = vertex(p00, part.u0, part.v0);
    quad.corners[2] = vertex(p11, part.u1, part.v1);
    quad.corners[3] = vertex(p01, part.u0, part.v1);
  } else {
    quad.corners[0] = vertex(p00, part.u0, part.v0);
    quad.corners[1] = vertex(p10, part.u1, part.v0);
    quad.corners[2] = vertex(p01, part.u0, part.v1);
    quad.corners[3] = vertex(p11, part.u1, part.v1);
  }
  if (opaque) occluders_.Add(screen);
  if (opaque && device_.hasDepth) {
    quads_.AddOpaque(quad);
  } else {
    quads_.AddBlended(quad);
  }
}

// [Meshes that are not quads]

void WorldPass::DrawMesh(int token) {
  // A piece's rank is 2i + 1 and its shadow's 2i, so halving either gives i: tokens 6 and 7 both
  // mean piece 3.
  const Piece& piece = pieces_[static_cast<size_t>(token / 2)];
  const bool isShadow = token == piece.rank - 1;
  // A keyed piece's shadow is an ordinary one and goes on to the mesh program below.
  if (!isShadow && piece.keyed.key) {
    keyed_.Draw(piece.keyed, *piece.mesh, *piece.main, viewProjection_ * piece.model,
                DepthOf(token), piece.color, Determinant3(piece.model) < 0);
    return;
  }
  const GlMesh& mesh = meshes_.Get(*piece.mesh);
  engine::Matrix4x4 model = piece.model;
  engine::Vector4 tiling = piece.tiling;
  float color[4], back[4];
  std::copy(piece.color, piece.color + 4, color);
  std::copy(piece.back, piece.back + 4, back);
  const GlTexture* main = nullptr;
  const GlTexture* mask = &textures_.GetMask(kNoTexture);
  if (isShadow) {
    const PageShadow& shadow = ShadowOf(piece);
    model = ShadowPlacement(piece.model, shadow);
    main = &textures_.Get(shadow.texture);
    tiling = kNoTiling;
    Premultiply(kShadowColor, piece.shadow, color);
    Premultiply(engine::Color::white(), 1, back);
  } else {
    // A mesh is not cut into tiles, so when tiled it needs a texture that wraps around by itself.
    main = IsTiled(tiling) ? &textures_.GetRepeating(*piece.main) : &textures_.Get(*piece.main);
    if (piece.mask) mask = &textures_.GetMask(*piece.mask);
  }
  const GlApi& gl = device_.gl;
  const MeshProgram& program = programs_.mesh;
  device_.UseProgram(program.program.id());
  engine::Matrix4x4 mvp = viewProjection_ * model;
  gl.UniformMatrix4fv(program.mvp, 1, GL_FALSE, mvp.m);
  gl.Uniform1f(program.depth, DepthOf(token));
  const engine::Vector4& r = main->uvRect;
  // Folds tiling and atlas place into one scale and offset: (u * t + o) * r + p = u * (t * r) + (o
  // * r + p). Tiling 2 with offset 0.5, in a rectangle of scale 0.25 at 0.5, gives scale 0.5 and
  // offset 0.625.
  gl.Uniform4f(program.uvTransform, tiling.x * r.x, tiling.y * r.y, tiling.z * r.x + r.z,
               tiling.w * r.y + r.w);
  const engine::Vector4& m = mask->uvRect;
  gl.Uniform4f(program.maskTransform, m.x, m.y, m.z, m.w);
  gl.Uniform4f(program.color, color[0], color[1], color[2], color[3]);
  gl.Uniform4f(program.backColor, back[0], back[1], back[2], back[3]);
  gl.Uniform1f(program.shine, isShadow ? 0 : piece.shine);
  device_.BindTexture(ShaderPrograms::kMainTexUnit, main->id);
  device_.BindTexture(ShaderPrograms::kMaskTexUnit, mask->id);
  // Taken from the matrix actually drawn, which for a shadow is the enlarged one.
  device_.SetMirrored(Determinant3(model) < 0);
  meshes_.Bind(mesh);
  device_.DrawTriangles(mesh.indexCount, nullptr);
}

// [Placing]

float WorldPass::DepthOf(int rank) const {
  // Spreads the ranks evenly inside -1 to 1, the higher the nearer: of 8 ranks, 0 lies at 0.875
  // and 7 at -0.875. The added half keeps both ends off the clip planes.
  return 1 - (static_cast<float>(rank) + 0.5f) * 2 / static_cast<float>(ranks_);
}

// Fills the corners in world space, in clip space and on the screen, three views of the same
// placement that have to change together.
void WorldPass::Place(Piece& piece, const engine::Matrix4x4& model,
                      const engine::Vector3 (&corners)[4]) const {
  for (int k = 0; k < 4; ++k) {
    piece.corners[k] = model.MultiplyPoint(corners[k]);
    const engine::Vector3& w = piece.corners[k];
    piece.clip[k] = viewProjection_ * engine::Vector4{w.x, w.y, w.z, 1};
  }
  piece.screen = ToScreen(piece.clip);
}

bool WorldPass::OffScreen(const ScreenQuad& quad) const {
  // With a corner at or behind the eye the screen corners mean nothing, so the quad is kept and
  // left to GL to clip.
  if (!quad.visible) return false;
  bool left = true, right = true, below = true, above = true;
  for (const engine::Vector2& p : quad.corners) {
    left = left && p.x < 0;
    right = right && p.x > width_;
    below = below && p.y < 0;
    above = above && p.y > height_;
  }
  // True when all four corners lie beyond the same edge. A quad that passes diagonally outside a
  // screen corner is kept, which costs a draw but loses nothing.
  return left || right || below || above;
}

ScreenQuad WorldPass::ToScreen(const engine::Vector4 (&clip)[4]) const {
  ScreenQuad screen;
  screen.visible = true;
  // The corners by texture coordinate, (0, 0), (1, 0), (0, 1), (1, 1), go round as 0, 1, 3, 2.
  const int around[4] = {0, 1, 3, 2};
  for (int k = 0; k < 4; ++k) {
    const engine::Vector4& c = clip[around[k]];
    // Dividing by a w of zero or less would throw the point to infinity or mirror it through the
    // eye. The corners are then unfinished, and `visible` has to be tested before they are read.
    if (c.w <= 1e-4f) {
      screen.visible = false;
      return screen;
    }
    // Pixels with y upwards from the bottom: x / w of -1, 0 and 1 lands at 0, half and the full
    // width.
    screen.corners[k] = {(c.x / c.w * 0.5f + 0.5f) * width_, (c.y / c.w * 0.5f + 0.5f) * height_};
  }
  return screen;
}

}  // namespace platform::gles
