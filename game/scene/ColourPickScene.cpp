/*
 * Builds the colour-pick page from two pictures: the art that is drawn and the key that tells its
 * regions apart. LoadColourPickContent loads both, has KeyRegions turn the key into a colour and a
 * pixel box per region, and fills in the content only if no problem was found.
 * StartColourPickScene registers a builder that owns the content, then loads the scene.
 * BuildColourPickScene makes the page, rip, picker and swatches and joins them through a
 * ColourPickRelay. The region list sets the number of pick slots and swatches alike.
 */
#include "game/scene/ColourPickScene.h"

#include <cassert>
#include <memory>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/ControllerBuilders.h"
#include "engine/main/Engine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "game/core/LevelAssetPath.h"
#include "game/magazine/AlphaScript.h"
#include "game/magazine/MaskChanger.h"
#include "game/magazine/MatColor.h"
#include "game/magazine/PageRipBehaviour.h"
#include "game/magazine/ShaderTest.h"
#include "game/magazine/StickerAlpha.h"
#include "game/scene/ColourPickRelay.h"
#include "game/scene/HudArt.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SceneTuning.h"
#include "game/scene/TapeArt.h"

namespace game {

namespace {

using namespace engine;
using namespace scene_parts;
using namespace tuning;

constexpr const char* kFolder = "colour-pick";
// The draw order of the world: the torn piece over the page, the tape over both.
constexpr int kPageOrder = 0;
constexpr int kRipOrder = 1;
constexpr int kTapeOrder = 2;
constexpr float kMaskStencil = 1;  // what the swatch panel writes and its glow draws on

// Four bytes become one integer, the first in the top bits, so two pixels compare exactly in one
// step: 255, 128, 0, 255 gives 0xFF8000FF.
uint32_t Packed(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The inverse of Packed, with each byte scaled to 0 to 1: 0xFF8000FF gives (1, 0.502, 0, 1).
Color Unpacked(uint32_t rgba) {
  auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255.0f; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

// Resolved as a level's textures are, so a symlink that leads out of the assets folder is
// refused, not followed.
TextureLoad LoadTexture(const std::filesystem::path& assets, const char* file, TextureUse use,
                        TextureCache& textures, std::vector<std::string>& problems) {
  const std::string name = std::string(kFolder) + "/" + file;
  std::error_code error;
  // A failed canonical sets `error` and yields an empty path, and Resolve still runs on it. That
  // is why `error` is tested first below and its message is preferred to path.problem.
  const LevelAssetPath path =
      LevelAssetPath::Resolve(std::filesystem::canonical(assets, error), name);
  if (error || !path.ok()) {
    TextureLoad refused{{(assets / name).string(),
                         error ? "cannot be read (" + error.message() + ")" : path.problem},
                        nullptr};
    problems.push_back(refused.Message());
    return refused;
  }
  TextureLoad loaded = textures.Load(path.file, use);
  loaded.file = (assets / name).string();  // as the player named it
  if (!loaded.ok()) problems.push_back(loaded.Message());
  return loaded;
}

// [The world]

void BuildCamera() {
  GameObject* object = GameObject::Create("Main Camera");
  // The picker casts its ray from Camera::main(), which goes by this tag; with no main camera it
  // ignores touches.
  object->tag = Camera::kMainCameraTag;
  object->transform()->SetPosition(kColourPickCamera);
  auto* camera = object->AddComponent<Camera>();
  camera->fieldOfView = kCameraFieldOfView;
  camera->fitAspect = kCameraFitAspect;
  camera->backgroundColor = kDeskColor;
}

MeshRenderer* BuildPage(const ColourPickContent& content) {
  MaterialPtr material = MakeMaterial(shaders::kColourPickPage, "Colour Pick Page");
  material->SetTexture(properties::kMainTex, content.page);
  // The picker reads the key back from the material of the object it hits, so the key has to be
  // set here as well as counted in the content.
  material->SetTexture(properties::kColourKey, content.key);
  material->SetFloat(properties::kShadow, kColourPickPageShadow);
  GameObject* page = MakeQuad("Page", nullptr, std::move(material));
  page->transform()->SetPosition(kColourPickPagePosition);
  page->transform()->SetLocalScale(kPageSize);
  auto* renderer = page->GetComponent<MeshRenderer>();
  renderer->sortingOrder = kPageOrder;
  // The collider takes the drawn quad's own mesh, so the picker's ray hits the page and gets a
  // texture coordinate that fits the picture.
  page->AddComponent<MeshCollider>()->SetMesh(*renderer->mesh);
  return renderer;
}

// The tear: the piece lifts towards the camera first, then flies off turning, crumbling
// ("_AlphaChange" through PageRipBehaviour) and fading ("_alpha" through StickerAlpha).
std::shared_ptr<AnimationClip> MakeRipClip() {
  // Track paths are object names below the animator's object, so "Tear" and "Tear/Piece" must stay
  // the same as the names given in BuildRip.
  auto clip = std::make_shared<AnimationClip>("Rip", kRipTime);
  clip->AddTrack("Tear", AnimatedProperty::LocalPosition)
      .Key(0, Vector3::zero())
      .Key(kRipLiftTime, kRipLift)
      .Key(kRipTime, kRipFlight);
  clip->AddTrack("Tear", AnimatedProperty::LocalEulerAngles)
      .Key(0, Vector3::zero())
      .Key(kRipLiftTime, kRipLiftTurn)
      .Key(kRipTime, kRipTurn);
  // This track and the next aim at the same object and are told apart by field name: each
  // component's AnimatedFloat returns null for a name that is not its own.
  clip->AddTrack("Tear/Piece", AnimatedProperty::ComponentFloat, PageRipBehaviour::kAlphaChange)
      .Key(0, 0.0f)
      .Key(kRipCrumbleFrom, 0.0f)
      .Key(kRipTime, 1.0f);
  clip->AddTrack("Tear/Piece", AnimatedProperty::ComponentFloat, StickerAlpha::kAlpha)
      .Key(0, 1.0f)
      .Key(kRipFadeFrom, 1.0f)
      .Key(kRipTime, 0.0f);
  return clip;
}

// The torn piece: "Page Rip" (placed by the relay, playing the tear) > "Tear" (what the clip
// moves) > "Piece" (the drawn quad, scaled to the region's box). Until the first pick it has
// torn away already: fully crumbled and faded.
struct Rip {
  Transform* root;
  Animator* animator;
  SkinnedMeshRenderer* piece;
};

Rip BuildRip(const ColourPickContent& content) {
  GameObject* root = GameObject::Create("Page Rip");
  GameObject* tear = GameObject::Create("Tear", root->transform());
  GameObject* piece = GameObject::Create("Piece", tear->transform());
  auto* renderer = piece->AddComponent<SkinnedMeshRenderer>();
  // A plain quad to begin with. On each pick the picker replaces it with a copy whose texture
  // coordinates cover the picked region, and the relay then reads the box from that copy.
  renderer->sharedMesh = std::make_shared<const Mesh>(Mesh::Quad());
  MaterialPtr material = MakeMaterial(shaders::kPageRip, "Page Rip");
  material->SetTexture(properties::kMainTex, content.page);
  material->SetTexture(properties::kColourKey, content.key);
  renderer->SetSharedMaterial(std::move(material));
  renderer->sortingOrder = kRipOrder;
  // These two values are the ones the clip ends on, so the piece looks the same before the first
  // pick as after a finished rip.
  piece->AddComponent<PageRipBehaviour>()->alphaChange = 1;
  piece->AddComponent<StickerAlpha>()->alpha = 0;
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(MakeClipController("Page Rip", MakeRipClip()));
  // Off until the picker rebinds and enables it on a pick; left on, the tear would play as soon as
  // the scene starts.
  animator->SetEnabled(false);
  return {root->transform(), animator, renderer};
}

// Fills the picker's lists in step, so one index means the same region in `colorToCompare`,
// `minMaxX` and `minMaxY`. `colorClicked` has as many slots but is filled in pick order.
ShaderTest* BuildPicker(const ColourPickContent& content, const Rip& rip) {
  auto* picker = GameObject::Create("Colour Pick")->AddComponent<ShaderTest>();
  const float empty = AlphaScript::kEmpty;
  for (const KeyRegion& region : content.regions) {
    picker->colorToCompare.push_back(region.colour);
    // One slot per region is enough, since a region already picked is ignored. The filler must
    // differ from every region colour, or AlreadyPicked would take an unfilled slot for a pick of
    // that region.
    picker->colorClicked.push_back({empty, empty, empty, empty});
    picker->minMaxX.push_back(region.minMaxX);
    picker->minMaxY.push_back(region.minMaxY);
  }
  // The size comes from the key, not the page art, because the boxes are in key pixels: x from 100
  // to 300 in a key 400 wide becomes u from 0.25 to 0.75.
  picker->texWidth = content.key->width();
  picker->texHeight = content.key->height();
  // A copy taken before any pick. Later meshes hold coordinates already squeezed into a box, and
  // remapping those would shrink the box again.
  picker->originalUvs = rip.piece->sharedMesh->uv;
  picker->ripMesh = rip.piece;
  picker->pageRipAnimator = rip.animator;
  return picker;
}

// Two strips of glossy tape hold the page's top corners, each coloured by its MatColor.
void BuildTape(const char* name, Vector3 at, float degrees, Color colour,
               const MaterialPtr& material) {
  GameObject* tape = MakeQuad(name, nullptr, material);
  tape->transform()->SetPosition(at);
  tape->transform()->SetRotation(Quaternion::Euler(0, 0, degrees));
  tape->transform()->SetLocalScale({kTapeSize.x, kTapeSize.y, 1});
  tape->GetComponent<MeshRenderer>()->sortingOrder = kTapeOrder;
  auto* colours = tape->AddComponent<MatColor>();
  colours->colors = {colour};
  colours->hasShine = true;
}

void BuildTapes() {
  MaterialPtr material = MakeMaterial(shaders::kSticker, "Tape");
  material->SetTexture(properties::kMainTex, tape_art::Tape(kTapeArtWidth, kTapeArtHeight));
  // Half the page's size leads from its centre to a corner. The lift goes towards -z, the side the
  // page faces, and the right strip's turn mirrors the left one's.
  const Vector3 half{kPageSize.x * 0.5f, kPageSize.y * 0.5f, 0};
  const Vector3 lift{0, 0, -kTapeLift};
  BuildTape("Tape Left", kColourPickPagePosition + Vector3{-half.x, half.y, 0} + lift, kTapeTurn,
            kTapeLeftColor, material);
  BuildTape("Tape Right", kColourPickPagePosition + Vector3{half.x, half.y, 0} + lift, -kTapeTurn,
            kTapeRightColor, material);
}

// [The swatches]

void SetStencil(GameObject* object, CompareFunction comparison, StencilOp operation) {
  // Call it once the object has its image and material, because OnValidate writes the values into
  // the material.
  auto* mask = object->AddComponent<MaskChanger>();
  mask->stencilComparison = static_cast<float>(comparison);
  mask->stencil = kMaskStencil;
  mask->stencilOp = static_cast<float>(operation);
  mask->OnValidate();  // as the editor writes them into the material
}

// A panel at the bottom of the screen holding the swatch row; the row's glow spills over it
// and is clipped to the panel by the stencil: the panel writes 1, the glow draws where it is 1.
AlphaScript* BuildSwatches(size_t slots) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>()->sortingOrder = kHudSorting;
  Stretch(canvasObject);

  GameObject* panel = GameObject::Create("Swatch Panel", canvasObject->transform());
  Place(panel, {0.5f, 0}, {0.5f, 0}, kSwatchPanelSize, {0, kSwatchPanelMargin}, {0.5f, 0});
  AddPanel(panel, hud_art::SquarePanel(kSwatchPanelArt, kSwatchPanelRadius), kSwatchPanelColor);
  SetStencil(panel, CompareFunction::Always, StencilOp::Replace);

  GameObject* glow = GameObject::Create("Swatch Glow", panel->transform());
  // Spans the panel, with the size as a difference from it: narrower by kSwatchPadding on either
  // side, taller by kSwatchGlowReach above and below. The stencil cuts off what sticks out.
  Place(glow, {0, 0}, {1, 1}, {-2 * kSwatchPadding, 2 * kSwatchGlowReach}, {0, 0});
  AddImage(glow, nullptr, kSwatchGlowColor)->material =
      std::make_shared<Material>(shaders::kSwatches, "Swatch Glow");
  glow->GetComponent<Image>()->material->SetFloat(properties::kGlow, 1);
  SetStencil(glow, CompareFunction::Equal, StencilOp::Keep);
  auto* glowRenderer = glow->AddComponent<CanvasRenderer>();

  GameObject* row = GameObject::Create("Swatches", panel->transform());
  Place(row, {0, 0}, {1, 1}, {-2 * kSwatchPadding, -2 * kSwatchPadding}, {0, 0});
  AddImage(row, nullptr, Color::white())->material =
      std::make_shared<Material>(shaders::kSwatches, "Swatches");
  row->AddComponent<CanvasRenderer>();
  auto* swatches = row->AddComponent<AlphaScript>();
  const float empty = AlphaScript::kEmpty;
  // Starts with `slots` empty entries, the same number and filler as the picker's `colorClicked`,
  // so each pick the relay hands on has a swatch to fill.
  swatches->colors.assign(slots, {empty, empty, empty, empty});
  swatches->back = glowRenderer;
  return swatches;
}

}  // namespace

// Scans the key row by row and returns its distinct colours in the order first met, each with the
// box of its pixels. Colours must agree in all four bytes, so one stray pixel of another shade
// counts as a region of its own. `seen` runs parallel to `regions`.
std::vector<KeyRegion> KeyRegions(const Texture2D& key, size_t limit) {
  std::vector<uint32_t> seen;
  std::vector<KeyRegion> regions;
  const std::vector<uint8_t>& pixels = key.pixels();
  for (int y = 0; y < key.height(); ++y)
    for (int x = 0; x < key.width(); ++x) {
      // Four bytes a pixel, row after row: x 2, y 1 in a key 10 wide starts at byte (10 + 2) * 4 =
      // 48.
      const uint32_t rgba = Packed(&pixels[(static_cast<size_t>(y) * key.width() + x) * 4]);
      if (rgba == 0) continue;  // transparent black: no region
      size_t i = 0;
      while (i < seen.size() && seen[i] != rgba) ++i;
      const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
      if (i == seen.size()) {
        seen.push_back(rgba);
        // A new region's box is its first pixel alone; later pixels widen it. Pixels at x 3, 7 and
        // 5 leave (3, 7), both ends included.
        regions.push_back({Unpacked(rgba), {fx, fx}, {fy, fy}});
        // Gives up with limit + 1 regions, which is how the caller learns there are too many. The
        // boxes are unfinished then, so check the size before using them. It also keeps the search
        // through `seen` short on a key with many shades.
        if (regions.size() > limit) return regions;
        continue;
      }
      KeyRegion& region = regions[i];
      region.minMaxX = {std::min(region.minMaxX.x, fx), std::max(region.minMaxX.y, fx)};
      region.minMaxY = {std::min(region.minMaxY.x, fy), std::max(region.minMaxY.y, fy)};
    }
  return regions;
}

// Problems are gathered rather than stopping at the first, so a bad page and a bad key are both
// reported in one go. `content` is set only when `problems` is empty.
ColourPickLoad LoadColourPickContent(const std::filesystem::path& assets, TextureCache& textures) {
  ColourPickLoad load;
  // The page's art is only drawn; its key is read on the CPU too, where the finger is.
  TextureLoad page = LoadTexture(assets, "page.png", TextureUse::Draw, textures, load.problems);
  TextureLoad key = LoadTexture(assets, "key.png", TextureUse::Read, textures, load.problems);
  // The key's texture is dereferenced below, so both loads must have succeeded by here.
  if (!page.ok() || !key.ok()) return load;
  // The relay passes the whole pick list, one entry per region, to the page's shader as a vector
  // array, so that array's greatest length limits the regions.
  const auto limit = static_cast<size_t>(Shader::kMaxVectorArrayLength);
  std::vector<KeyRegion> regions = KeyRegions(*key.texture, limit);
  if (regions.empty())
    load.problems.push_back(key.file + ": no region: every pixel is transparent black");
  if (regions.size() > limit)
    load.problems.push_back(key.file + ": more than " + std::to_string(limit) +
                            " region colours; a page holds at most " + std::to_string(limit));
  if (!load.problems.empty()) return load;
  load.content = ColourPickContent{page.texture, key.texture, std::move(regions)};
  return load;
}

// The order follows the needs: the picker copies the rip's mesh coordinates and takes its
// animator, and the relay is wired last, when all it joins exists.
void BuildColourPickScene(Scene&, const ColourPickContent& content) {
  BuildCamera();
  BuildDesk(PaintDesk());
  MeshRenderer* page = BuildPage(content);
  Rip rip = BuildRip(content);
  ShaderTest* picker = BuildPicker(content, rip);
  BuildTapes();
  auto* relay = picker->gameObject()->AddComponent<ColourPickRelay>();
  relay->picker = picker;
  relay->swatches = BuildSwatches(content.regions.size());
  relay->page = page;
  relay->rip = rip.root;
  relay->ripPiece = rip.piece;
  relay->raise = kRipRaise;
}

// Registers the scene before loading it, as the load looks it up by index. The content moves into
// the registered builder, which only reads it, so its textures and regions outlast this call and
// another load would build from the same data.
void StartColourPickScene(Engine& engine, ColourPickContent content) {
  assert(&Engine::Current() == &engine && "the scene is built on the current engine");
  // The page sends the publisher nothing: its debug panel is hidden, as the game's start hides it.
  engine.services().publisher.HideDebugOverlay();
  engine.RegisterScene(kColourPickSceneIndex, [content = std::move(content)](Scene& scene) {
    BuildColourPickScene(scene, content);
  });
  engine.LoadSceneNow(kColourPickSceneIndex);
}

}  // namespace game
