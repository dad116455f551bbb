#include "game/scene/ScrapbookScene.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/animation/ControllerBuilders.h"
#include "game/scene/BookArt.h"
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
  return {kBookPageSize.x + kBookBoardMargin, kBookPageSize.y + 2 * kBookBoardMargin};
}
// Closed, the book is moved half a page left so that it lies in the middle.
Vector3 BookOpen() {
  return {0, kBookHeight, kCameraOnScrapbook.z + kBookDepth - kScrapbookPosition.z};
}
Vector3 BookClosed() {
  return BookOpen() + Vector3{-kBookPageSize.x * 0.5f, 0, 0};
}

// A textured quad of `size` world units, in `parent`'s frame at `position`; `facing` turns it
// about y (180 turns it to face the camera from a leaf at rest). Seen from behind, as a turned
// page is, it shows `back`.
GameObject* Sheet(const char* name, Transform* parent, TexturePtr texture, Vector2 size,
                  Vector3 position, float facing, Color back, float shadow = 0) {
  MaterialPtr material = MakeMaterial("page", name);
  material->SetTexture("_MainTex", std::move(texture));
  material->SetColor("_backColor", back);
  if (shadow > 0) material->SetFloat("_Shadow", shadow);
  GameObject* sheet = MakeQuad(name, parent, std::move(material));
  sheet->transform()->SetLocalPosition(position);
  sheet->transform()->SetLocalRotation(Quaternion::AngleAxis(facing, kSpine));
  sheet->transform()->SetLocalScale({size.x, size.y, 1});
  return sheet;
}

// A leaf of the book: turned about the spine, its local +z towards the camera while it lies
// on the right, so heights above it are local z.
GameObject* Leaf(const char* name, Transform* book) {
  GameObject* leaf = GameObject::Create(name, book);
  leaf->transform()->SetLocalRotation(Quaternion::AngleAxis(kAtRest, kSpine));
  return leaf;
}

int TextureHeight(Vector2 size) {
  return static_cast<int>(kBookTextureWidth * size.y / size.x);
}

// [The book's animation] Each clip carries the whole pose of the book: the leaf that turns,
// and every other leaf where it lies once the book shows that page, so that any change of
// "Page" ends in the right look.

const char* const kBookPath = "Book";
const char* const kCoverPath = "Book/Cover";
std::string PagePath(int page) {
  return "Book/Page " + std::to_string(page);
}

void Hold(AnimationClip& clip, const std::string& path, float degrees) {
  clip.AddTrack(path, AnimatedProperty::LocalRotation)
      .Key(0, Quaternion::AngleAxis(degrees, kSpine));
}

// The pose with the first `turned` leaves (cover, page 0, page 1) turned over, the one at
// `turning` going from `from` to `to` degrees.
AnimationClipPtr BookClip(const char* name, int turned, int turning, float from, float to,
                          Vector3 bookFrom, Vector3 bookTo, float duration) {
  const std::string leaves[] = {kCoverPath, PagePath(0), PagePath(1)};
  std::shared_ptr<AnimationClip> clip =
      turning >= 0 ? MakeTurnClip(name, leaves[turning], kSpine, from, to, duration)
                   : std::make_shared<AnimationClip>(name, duration);
  for (int i = 0; i < 3; ++i)
    if (i != turning) Hold(*clip, leaves[i], i < turned ? TurnedOver() : kAtRest);
  clip->AddTrack(kBookPath, AnimatedProperty::LocalPosition).Key(0, bookFrom).Key(duration, bookTo);
  return clip;
}

std::shared_ptr<AnimatorController> BookController() {
  const float t = ScrapbookManager::kPageTurnTime, over = TurnedOver();
  const Vector3 open = BookOpen(), closed = BookClosed();
  // Indexed by the value of "Page": -1 (closed), 0, 1, 2.
  std::vector<AnimationClipPtr> up{
      BookClip("Closed", 0, -1, 0, 0, closed, closed, 0),
      BookClip("Open", 0, 0, kAtRest, over, closed, open, t),
      BookClip("Turn to page 1", 1, 1, kAtRest, over, open, open, t),
      BookClip("Turn to page 2", 2, 2, kAtRest, over, open, open, t),
  };
  std::vector<AnimationClipPtr> down{
      BookClip("Close", 0, 0, over, kAtRest, open, closed, t),
      BookClip("Back to page 0", 1, 1, over, kAtRest, open, open, t),
      BookClip("Back to page 1", 2, 2, over, kAtRest, open, open, t),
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
Transform* BuildBook(Transform* scrapbookObject, ScrapbookManager& scrapbook) {
  GameObject* book = GameObject::Create(kBookPath, scrapbookObject);
  book->transform()->SetLocalPosition(BookClosed());
  const Vector2 page = PageSize(), board = BoardSize();
  const float heightsAway = -1;  // the book's own z points away from the camera

  Sheet("Back Board", book->transform(),
        book_art::Cover(kBookTextureWidth, TextureHeight(board), kBookCloth, kBookCloth), board,
        {board.x * 0.5f, 0, heightsAway * kBackBoard}, 0, kBookCloth, kBookShadow);

  TexturePtr paper = book_art::Paper(kBookTextureWidth, TextureHeight(page), kBookPaper);
  for (int i = 0; i < kPages; ++i) {
    std::string name = "Page " + std::to_string(i);
    GameObject* leaf = Leaf(name.c_str(), book->transform());
    Sheet("Paper", leaf->transform(), paper, page,
          {-page.x * 0.5f, 0, Sticker::PastedHeight(i) - kPaperUnderSticker}, kAtRest, kBookPaper);
    scrapbook.pages.emplace_back(leaf);
  }

  GameObject* cover = Leaf("Cover", book->transform());
  Sheet("Cover Outside", cover->transform(),
        book_art::Cover(kBookTextureWidth, TextureHeight(board), kBookCloth, kBookLabel), board,
        {-board.x * 0.5f, 0, kCoverOutside}, kAtRest, kBookCloth, kBookShadow);
  Sheet(
      "Cover Inside", cover->transform(),
      book_art::Endpaper(kBookTextureWidth, TextureHeight(page), kBookEndpaper, kBookEndpaperDots),
      page, {-page.x * 0.5f, 0, kCoverInside}, 0, kBookEndpaper);

  GameObject* area = GameObject::Create("Open Page", book->transform());
  area->transform()->SetLocalPosition({page.x * 0.5f, 0, -Sticker::PastedHeight(0)});
  area->transform()->SetLocalScale({page.x, page.y, 1});
  return area->transform();
}

Transform* BuildTray(Transform* scrapbookObject) {
  Vector3 board = kTrayPosition + Vector3{0, 0, kTrayBoardBehind};
  Sheet("Tray Board", scrapbookObject,
        book_art::Tray(512, static_cast<int>(512 * kTrayBoardSize.y / kTrayBoardSize.x), kTrayCork),
        kTrayBoardSize, board, 0, kTrayCork, kBookShadow);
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
  Transform* openPage = BuildBook(object->transform(), *scrapbook);
  scrapbook->stickerParent = BuildTray(object->transform());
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
