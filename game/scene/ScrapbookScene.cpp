#include "game/scene/ScrapbookScene.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/animation/ControllerBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SceneTuning.h"
#include "game/scrapbook/Sticker.h"
#include "game/ui/WorldAreaRect.h"

namespace game {

namespace {

using namespace tuning;
using namespace scene_parts;

constexpr int kPages = ScrapbookManager::kLastPage + 1;
static_assert(kPages == 3, "the book's clips turn the cover and the pages before the last");
constexpr float kAtRest = 180;  // degrees about the spine of a leaf lying on the right
const Vector3 kSpine = Vector3::up();

// The angle of a leaf turned over to the left: 0 or 360, whichever way round lifts the leaf
// towards the camera (-z) on its way, as a page is lifted by its edge.
float TurnedOver() {
  Vector3 halfway = Quaternion::AngleAxis(kAtRest - 90, kSpine) * Vector3{-1, 0, 0};
  return halfway.z < 0 ? 0.0f : 360.0f;
}

// The world sizes of what the book is made of.
Vector2 PageSize() {
  return kBookPageSize;
}
Vector2 BoardSize() {
  return kBookBoardSize;
}
// Closed, the book is moved half a page left so that it lies in the middle.
Vector3 BookOpen() {
  return {0, kBookHeight, kCameraOnScrapbook.z + kBookDepth - kScrapbookPosition.z};
}
Vector3 BookClosed() {
  return BookOpen() + Vector3{-kBookPageSize.x * 0.5f, 0, 0};
}

// Which edge of a sheet its object stands on. The painter's order sorts what is drawn by where
// each object stands, so a page stands on its spine edge: whatever lies on it, a pasted sticker
// near the spine too, is nearer the camera than the page it lies on, however the page turns.
enum class Edge { Middle, Left, Right };

MeshPtr SheetMesh(Edge edge) {
  Mesh quad = Mesh::Quad();
  float shift = edge == Edge::Left ? 0.5f : edge == Edge::Right ? -0.5f : 0.0f;
  for (Vector3& v : quad.vertices) v.x += shift;
  return std::make_shared<const Mesh>(std::move(quad));
}

// A textured quad of `size` world units standing on `edge` at `position` in `parent`'s frame;
// `facing` turns it about y (180 turns it to face the camera from a leaf at rest). Seen from
// behind, as a turned page is, it shows `back`.
GameObject* Sheet(const char* name, Transform* parent, TexturePtr texture, Vector2 size,
                  Vector3 position, float facing, Color back, Edge edge = Edge::Middle,
                  float shadow = 0) {
  MaterialPtr material = MakeMaterial(shaders::kPage, name);
  material->SetTexture(properties::kMainTex, std::move(texture));
  material->SetColor(properties::kBackColor, back);
  if (shadow > 0) material->SetFloat(properties::kShadow, shadow);
  GameObject* sheet = MakeQuad(name, parent, std::move(material));
  if (edge != Edge::Middle) sheet->GetComponent<MeshRenderer>()->mesh = SheetMesh(edge);
  sheet->transform()->SetLocalPosition(position);
  sheet->transform()->SetLocalRotation(Quaternion::AngleAxis(facing, kSpine));
  sheet->transform()->SetLocalScale({size.x, size.y, 1});
  return sheet;
}

// A leaf of the book at `place`: turned about the spine, its local +z towards the camera while
// it lies on the right, so heights above it are local z.
GameObject* Leaf(const char* name, Transform* book, Vector3 place) {
  GameObject* leaf = GameObject::Create(name, book);
  leaf->transform()->SetLocalPosition(place);
  leaf->transform()->SetLocalRotation(Quaternion::AngleAxis(kAtRest, kSpine));
  return leaf;
}

// [The leaves] The cover and the pages before the last turn over on the spine: each leaf turns
// about an axis through the spine at its own height above the book, so its sheet stays on the
// spine as it turns, and it comes to rest at the mirrored height on the left, where the leaf
// turned last lies on top.

const char* const kBookPath = "Book";
const char* const kCoverPath = "Book/Cover";
std::string LeafPath(int page) {
  return "Book/Leaf " + std::to_string(page);
}

// Heights above the book, towards the camera, of the leaves' axes: the cover's midway between
// its two sides, each page's at its paper. Leaf 0 is the cover, leaf i + 1 page i.
float CoverHeight() {
  return (kCoverOutside + kCoverInside) * 0.5f;
}
float PaperHeight(int page) {
  return Sticker::PastedHeight(page) - kPaperUnderSticker;
}
const float kLeafHeights[] = {CoverHeight(), PaperHeight(0), PaperHeight(1), PaperHeight(2)};

// Where a leaf's axis lies in the book, whose own z points away from the camera.
Vector3 LeafPlace(int leaf, bool turnedOver) {
  float height = kLeafHeights[leaf];
  return {0, 0, turnedOver ? height : -height};
}

// [The book's animation] Each clip carries the whole pose of the book: the leaf that turns, and
// every other leaf where it lies once the book shows that page, so that any change of "Page"
// ends in the right look.

void Hold(AnimationClip& clip, int leaf, const std::string& path, bool turnedOver) {
  clip.AddTrack(path, AnimatedProperty::LocalRotation)
      .Key(0, Quaternion::AngleAxis(turnedOver ? TurnedOver() : kAtRest, kSpine));
  clip.AddTrack(path, AnimatedProperty::LocalPosition).Key(0, LeafPlace(leaf, turnedOver));
}

// The turning leaf goes from its height on one side to its height on the other, rising off the
// book on the way so that it stays over the pages it passes above.
void Travel(AnimationClip& clip, int leaf, const std::string& path, bool over, float duration) {
  Vector3 from = LeafPlace(leaf, !over), to = LeafPlace(leaf, over);
  clip.AddTrack(path, AnimatedProperty::LocalPosition)
      .Key(0, from)
      .Key(duration * 0.5f, (from + to) * 0.5f + Vector3{0, 0, -kLeafLift})
      .Key(duration, to);
}

// The pose with the first `turned` leaves (cover, page 0, page 1) turned over; the leaf at
// `turning` turns over (`over`) or back during the clip.
AnimationClipPtr BookClip(const char* name, int turned, int turning, bool over, Vector3 bookFrom,
                          Vector3 bookTo, float duration) {
  const std::string leaves[] = {kCoverPath, LeafPath(0), LeafPath(1)};
  std::shared_ptr<AnimationClip> clip =
      turning >= 0 ? MakeTurnClip(name, leaves[turning], kSpine, over ? kAtRest : TurnedOver(),
                                  over ? TurnedOver() : kAtRest, duration)
                   : std::make_shared<AnimationClip>(name, duration);
  for (int i = 0; i < 3; ++i) {
    if (i == turning)
      Travel(*clip, i, leaves[i], over, duration);
    else
      Hold(*clip, i, leaves[i], i < turned);
  }
  clip->AddTrack(kBookPath, AnimatedProperty::LocalPosition).Key(0, bookFrom).Key(duration, bookTo);
  return clip;
}

std::shared_ptr<AnimatorController> BookController() {
  const float t = ScrapbookManager::kPageTurnTime;
  const Vector3 open = BookOpen(), closed = BookClosed();
  // Indexed by the value of "Page": -1 (closed), 0, 1, 2.
  std::vector<AnimationClipPtr> up{
      BookClip("Closed", 0, -1, true, closed, closed, 0),
      BookClip("Open", 0, 0, true, closed, open, t),
      BookClip("Turn to page 1", 1, 1, true, open, open, t),
      BookClip("Turn to page 2", 2, 2, true, open, open, t),
  };
  std::vector<AnimationClipPtr> down{
      BookClip("Close", 0, 0, false, open, closed, t),
      BookClip("Back to page 0", 1, 1, false, open, open, t),
      BookClip("Back to page 1", 2, 2, false, open, open, t),
      nullptr,
  };
  return MakeStepController("Book", ScrapbookManager::kPage, {-1, 0, 1, 2}, up, down);
}

// [Parts]

// The first texture of each picture id over every level.
std::vector<TexturePtr> StickerTextures(const GameContent& content) {
  std::vector<TexturePtr> textures(kStickerRefCount);
  for (const auto& level : content.levels)
    for (const Page& page : level->pages)
      for (const StickerInfo& info : page.stickers)
        if (info.id >= 0 && info.id < kStickerRefCount && !textures[info.id])
          textures[info.id] = info.sticker;
  return textures;
}

// The book, closed; returns the object whose unit square spans the open page.
Transform* BuildBook(Transform* scrapbookObject, ScrapbookManager& scrapbook, const SceneArt& art) {
  GameObject* book = GameObject::Create(kBookPath, scrapbookObject);
  book->transform()->SetLocalPosition(BookClosed());
  scrapbook.restingPlaces.push_back({book->transform(), BookOpen(), Quaternion::identity()});
  const Vector2 page = PageSize(), board = BoardSize();
  const float heightsAway = -1;  // the book's own z points away from the camera

  Sheet("Back Board", book->transform(), art.backBoard, board,
        {board.x * 0.5f, 0, heightsAway * kBackBoard}, 0, kBookCloth, Edge::Middle, kBookShadow);

  for (int i = 0; i < kPages; ++i) {
    std::string name = std::to_string(i);
    GameObject* leaf = Leaf(("Leaf " + name).c_str(), book->transform(), LeafPlace(i + 1, false));
    scrapbook.restingPlaces.push_back({leaf->transform(), leaf->transform()->localPosition(),
                                       leaf->transform()->localRotation()});
    // The page's frame, in which a pasted sticker lies PastedHeight above the book: its paper
    // is on the leaf's axis, just under the stickers.
    GameObject* frame = GameObject::Create("Page " + name, leaf->transform());
    frame->transform()->SetLocalPosition({0, 0, -PaperHeight(i)});
    Sheet("Paper", frame->transform(), art.paper, page, {0, 0, PaperHeight(i)}, kAtRest, kBookPaper,
          Edge::Left);
    scrapbook.pages.emplace_back(frame);
  }

  GameObject* cover = Leaf("Cover", book->transform(), LeafPlace(0, false));
  Sheet("Cover Outside", cover->transform(), art.coverOutside, board,
        {0, 0, kCoverOutside - CoverHeight()}, kAtRest, kBookCloth, Edge::Left, kBookShadow);
  Sheet("Cover Inside", cover->transform(), art.coverInside, page,
        {0, 0, kCoverInside - CoverHeight()}, 0, kBookEndpaper, Edge::Right);

  GameObject* area = GameObject::Create("Open Page", book->transform());
  area->transform()->SetLocalPosition({page.x * 0.5f, 0, -Sticker::PastedHeight(0)});
  area->transform()->SetLocalScale({page.x, page.y, 1});
  return area->transform();
}

Transform* BuildTray(Transform* scrapbookObject, const SceneArt& art) {
  Vector3 board = kTrayPosition + Vector3{0, 0, kTrayBoardBehind};
  Sheet("Tray Board", scrapbookObject, art.tray, kTrayBoardSize, board, 0, kTrayCork, Edge::Middle,
        kBookShadow);
  // The stickers' own tray: nothing but stickers under it (the tutorial counts its children).
  // Turned as the magazine turns its pictures, so they face the camera the same way.
  GameObject* tray = GameObject::Create("Tray", scrapbookObject);
  tray->transform()->SetLocalPosition(kTrayPosition);
  tray->transform()->SetLocalEulerAngles({90, 180, 0});
  tray->transform()->SetLocalScale({kTrayScale, kTrayScale, kTrayScale});
  return tray->transform();
}

}  // namespace

ScrapbookInScene BuildScrapbook(const GameContent& content, Transform* canvas) {
  GameObject* object = GameObject::Create("Scrapbook");
  object->transform()->SetPosition(kScrapbookPosition);
  auto* scrapbook = object->AddComponent<ScrapbookManager>();
  Transform* openPage = BuildBook(object->transform(), *scrapbook, *content.art);
  scrapbook->stickerParent = BuildTray(object->transform(), *content.art);
  scrapbook->traySize = kTrayBoardSize;
  scrapbook->stickerTextures = StickerTextures(content);
  auto* animator = object->AddComponent<Animator>();
  animator->SetController(BookController());
  scrapbook->anim = animator;
  object->SetActive(false);

  GameObject* drop = GameObject::Create("Scrapbook Rect", canvas);
  auto* dropArea = Place(drop, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  drop->AddComponent<WorldAreaRect>()->area = openPage;
  return {scrapbook, dropArea};
}

}  // namespace game
