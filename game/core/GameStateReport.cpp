/*
 * Builds the report by reading the live managers and scene objects at the moment of the call;
 * nothing is kept between calls. Small helpers turn world points, UI rects and meshes into
 * script-space positions and boxes, and one builder for each section combines them under
 * GameStateTree, whose result GameStateJson writes as text. A part that does not exist becomes a
 * null, an empty list, an id of -1 or an absent key, so a half-built scene can still be reported.
 * An engine must be current, as the frame count and the sound are read from it.
 */
#include "game/core/GameStateReport.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/main/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/ScriptSpace.h"
#include "game/core/StateKeys.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/magazine/StickerRequirement.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/GameTutorial.h"
#include "game/tutorial/TutorialStateReport.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ScoreWindow.h"

namespace game {

namespace {

using nlohmann::json;
using namespace state_keys;

json Vector(Vector3 v) {
  return json::array({v.x, v.y, v.z});
}

// Takes raw screen pixels and converts them itself, so a caller must not pass a point that
// ScriptPoint has already converted.
json Point(Vector2 pixels) {
  Vector2 point = ScriptPoint(pixels);
  return json::array({point.x, point.y});
}

// Where a world point is on the screen, or null without a camera.
json ScreenOf(Vector3 world) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  // Only x and y go into the report; the depth is dropped.
  Vector3 screen = camera->WorldToScreenPoint(world);
  return Point({screen.x, screen.y});
}

// A UI rect already knows its place in pixels, so no camera is needed here. Null is accepted,
// which lets a caller pass the result of GetComponent straight in.
json ScreenOf(const RectTransform* rect) {
  if (!rect) return nullptr;
  return Point(rect->screenRect().center());
}

// The corners come in as pixels. The braces make a JSON object, not an array, because each element
// is a pair that begins with a key string.
json Box(Vector2 low, Vector2 high) {
  return {{kMin, Point(low)}, {kMax, Point(high)}};
}

json BoxOf(const RectTransform* rect) {
  if (!rect) return nullptr;
  Rect r = rect->screenRect();
  return Box({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()});
}

// The four corners of the quad a picture is drawn in, in order round it, as the camera sees
// them; null without a camera.
json DrawnCorners(Transform& picture) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  // The quad lies flat in the picture's local x-z plane, centred on its origin, so each corner is
  // half a side away along both axes. Neighbours in the list below share an edge, which keeps the
  // outline from crossing itself.
  constexpr float kHalf = Mesh::kPlaneSide / 2;
  json corners = json::array();
  for (Vector3 corner : {Vector3{-kHalf, 0, -kHalf}, Vector3{kHalf, 0, -kHalf},
                         Vector3{kHalf, 0, kHalf}, Vector3{-kHalf, 0, kHalf}}) {
    // Each corner is placed and projected on its own, so a turned or tilted picture gives its real
    // outline and not an upright box.
    Vector3 screen = camera->WorldToScreenPoint(picture.TransformPoint(corner));
    corners.push_back(Point({screen.x, screen.y}));
  }
  return corners;
}

// Where what is drawn lies on the screen: the smallest box holding all of it, or null when
// nothing is drawn.
struct Bounds {
  // The box starts inside out so that the first point sets both corners. Adding (200, 300) makes
  // lo and hi both (200, 300); adding (100, 400) then gives lo (100, 300) and hi (200, 400).
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};

  void Add(Vector2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Until a point is added lo.x stays above hi.x, which is how an empty box is told. A single
  // point gives a box of zero size, not null.
  json Json() const { return lo.x > hi.x ? json(nullptr) : Box(lo, hi); }
};

// Widens the caller's box instead of returning one, so it serves a single renderer as well as a
// whole tree. Without a camera it adds nothing, and an untouched box then reports null.
void AddMeshes(Bounds& bounds, const std::vector<MeshRenderer*>& renderers) {
  Camera* camera = Camera::main();
  if (!camera) return;
  for (const MeshRenderer* renderer : renderers)
    if (renderer->enabled() && renderer->mesh)
      for (const Vector3& v : renderer->mesh->vertices) {
        // Every vertex is projected, because a box taken in world space first and projected
        // afterwards could come out larger than what is drawn.
        Vector3 screen = camera->WorldToScreenPoint(renderer->transform()->TransformPoint(v));
        bounds.Add({screen.x, screen.y});
      }
}

// Every mesh of `object` and under it.
json DrawnMeshes(const GameObject& object) {
  Bounds bounds;
  AddMeshes(bounds, object.GetComponentsInChildren<MeshRenderer>());
  return bounds.Json();
}

// Every image and label of a window.
json DrawnGraphics(const GameObject& window) {
  Bounds bounds;
  for (const Graphic* graphic : window.GetComponentsInChildren<Graphic>()) {
    if (!graphic->enabled()) continue;
    Rect rect = graphic->rectTransform()->screenRect();
    // Two opposite corners are enough, since a screen rect is upright.
    bounds.Add({rect.xMin(), rect.yMin()});
    bounds.Add({rect.xMax(), rect.yMax()});
  }
  return bounds.Json();
}

// A child without a StickerBehaviour is still listed, with id -1 and not armed, so the entries
// match the page's children one for one and in order.
json Picture(Transform& picture) {
  auto* behaviour = picture.GetComponent<StickerBehaviour>();
  return {{kId, behaviour ? behaviour->stickerId : -1},
          {kActive, picture.gameObject()->activeInHierarchy()},
          {kArmed, behaviour && behaviour->armed()},
          {kScreen, ScreenOf(picture.position())},
          {kDrawn, DrawnCorners(picture)}};
}

json Pages() {
  json pages = json::array();
  LevelManager* levels = LevelManager::instance.get();
  if (!levels || !levels->pagesParent) return pages;
  Transform& parent = *levels->pagesParent;
  for (int i = 0; i < parent.childCount(); ++i) {
    Transform& page = *parent.GetChild(i);
    json pictures = json::array();
    for (int j = 0; j < page.childCount(); ++j) pictures.push_back(Picture(*page.GetChild(j)));
    Bounds sheet;  // the page itself, without its pictures
    // The page's renderer is handed over alone because DrawnMeshes would take in the pictures
    // under it as well. A page with no renderer gets null bounds.
    if (auto* renderer = page.GetComponent<MeshRenderer>()) AddMeshes(sheet, {renderer});
    pages.push_back({{kLocalPosition, Vector(page.localPosition())},
                     {kBounds, sheet.Json()},
                     {kPictures, pictures}});
  }
  return pages;
}

// Empty slots are skipped, so a position in this list can differ from the one in cutOuts; match
// icons by id.
json Icons(const GameplayWindow& hud) {
  json icons = json::array();
  for (const Ref<GameObject>& icon : hud.cutOuts) {
    if (!icon) continue;
    auto* requirement = icon->GetComponent<StickerRequirement>();
    icons.push_back(
        {{kId, requirement ? requirement->id : -1},
         {kTicked, requirement && requirement->checkmark && requirement->checkmark->activeSelf()}});
  }
  return icons;
}

// What the HUD draws over the magazine: its bar of icons and the row of its progress bar
// (slid off the screen while the HUD is hidden).
json HudCovers(const GameplayWindow& hud) {
  json covers = json::array();
  // A missing part adds nothing, but a part without a RectTransform adds a null entry, which a
  // reader must expect.
  auto add = [&covers](Transform* part) {
    if (part) covers.push_back(BoxOf(part->GetComponent<RectTransform>()));
  };
  if (hud.cutoutsSection) add(hud.cutoutsSection->transform());
  if (hud.progressSection) add(hud.progressSection->transform()->parent());  // the row
  return covers;
}

// A window has a key only while the UIManager holds it, and with no UIManager the object is empty.
// Readers must test for a key before using it; the same goes for the progress bar and the next
// button, added afterwards when they exist.
json Windows() {
  json windows = json::object();
  UIManager* ui = UIManager::instance.get();
  if (!ui) return windows;
  if (ui->gameplayWindow) {
    windows[kGameplay] = {{kIsShown, ui->gameplayWindow->isShown()},
                          {kBounds, DrawnGraphics(*ui->gameplayWindow->gameObject())},
                          {kIcons, Icons(*ui->gameplayWindow)},
                          {kCovers, HudCovers(*ui->gameplayWindow)}};
    if (ui->gameplayWindow->progressSlider)
      windows[kGameplay][kProgress] = {{kValue, ui->gameplayWindow->progressSlider->value()},
                                       {kMax, ui->gameplayWindow->progressSlider->maxValue()}};
  }
  if (ui->fadeWindow) windows[kFade] = {{kIsShown, ui->fadeWindow->isShown()}};
  if (ScoreWindow* score = ui->scoreWindow.get()) {
    // The inner panel keeps a shown flag of its own, read from subWindow, so it can differ from
    // the window's.
    windows[kScore] = {
        {kIsShown, score->isShown()},
        {kBounds, DrawnGraphics(*score->gameObject())},
        {kPanelShown, score->subWindow && score->subWindow->GetBool(Window::kIsShown)}};
    if (score->btnNext)
      windows[kScore][kNext] = {{kInteractable, score->btnNext->interactable},
                                {kScreen, ScreenOf(score->btnNext->GetComponent<RectTransform>())},
                                {kBounds, DrawnGraphics(*score->btnNext->gameObject())}};
  }
  if (CurrencyCounter* counter = ui->normalCurrencyCounter.get())
    windows[kCurrency] = {{kIsShown, counter->isShown()},
                          {kBounds, DrawnGraphics(*counter->gameObject())},
                          {kLabel, counter->txtCurrency ? counter->txtCurrency->text : ""}};
  return windows;
}

// A sticker of this scrapbook phase: in the tray, or pasted on the page `page`.
json ScrapbookSticker(const Sticker& sticker, int page) {
  // The page number alone decides whether the sticker counts as pasted: -1 means the tray, while 0
  // is the first page and so already pasted.
  auto* picture = sticker.GetComponent<StickerBehaviour>();
  return {{kId, picture ? picture->stickerId : -1},
          {kScreen, ScreenOf(sticker.transform()->position())},
          {kHome, ScreenOf(sticker.ogPos)},
          {kPasted, page >= 0},
          {kPage, page}};
}

// A sticker's place is judged by its parent, not by a flag: tray children come first, then the
// children of each page. A sticker under neither is not listed.
json Scrapbook(const ScrapbookManager& book) {
  json stickers = json::array();
  if (book.stickerParent)
    for (int i = 0; i < book.stickerParent->childCount(); ++i)
      if (auto* sticker = book.stickerParent->GetChild(i)->GetComponent<Sticker>())
        stickers.push_back(ScrapbookSticker(*sticker, -1));
  // An empty page slot is skipped but still counted, so the number reported is the index in
  // book.pages: with slot 1 empty, a sticker in slot 2 still reports page 2.
  for (int page = 0; page < static_cast<int>(book.pages.size()); ++page) {
    if (!book.pages[page]) continue;
    Transform& leaf = *book.pages[page]->transform();
    for (int i = 0; i < leaf.childCount(); ++i)
      if (auto* sticker = leaf.GetChild(i)->GetComponent<Sticker>())
        stickers.push_back(ScrapbookSticker(*sticker, page));
  }
  json out{{kActive, book.gameObject()->activeInHierarchy()},
           {kCurrentPage, book.currentPage},
           {kIsTurning, book.b_isTurning},
           {kStickersStuck, book.stickersStuck},
           {kBounds, DrawnMeshes(*book.gameObject())},
           {kStickers, stickers}};
  if (UIManager::instance && UIManager::instance->scrapbookRect)
    out[kRect] = BoxOf(UIManager::instance->scrapbookRect.get());
  return out;
}

// What the saves hold of the game's progress, read without writing a missing key.
json Saves() {
  // The preference keys themselves serve as the JSON keys, so an entry can be matched to the store
  // by name.
  return {{std::string(SaveManager::kRegularCurrencyKey),
           PlayerPrefs::GetInt(SaveManager::kRegularCurrencyKey)},
          {std::string(SaveManager::kCurrentLevelKey),
           PlayerPrefs::GetInt(SaveManager::kCurrentLevelKey)}};
}

json Sound() {
  const AudioSystem& audio = Engine::Current().audio();
  json started = json::array();
  for (const StartedSound& sound : audio.started())
    started.push_back(
        {{kFrame, sound.frame}, {kClip, sound.clip}, {kVolumeScale, sound.volumeScale}});
  return {{kVolume, audio.volume()}, {kStarted, started}};
}

}  // namespace

json GameStateTree() {
  json selected = json::array();
  for (const LevelManager::StickerStruct& s : LevelManager::selectedStickers)
    selected.push_back(s.id);
  // With no scrapbook the report holds both a false active flag and a null section, so the flag
  // can be read without looking into the section.
  ScrapbookManager* scrapbook =
      GameManager::instance ? GameManager::instance->scrapManager.get() : nullptr;
  // This may be null. The file name then falls back to an empty string and the sticker list to an
  // empty array, so both keep their type for the reader.
  const Level* current = LevelManager::CurrentLevel();
  json state{{kFrame, Engine::Current().clock().frameCount},
             {kCurrentLevel, LevelManager::currentLevel},
             {kLevelFile, current ? current->file : std::string()},
             {kLevelCount, LevelManager::instance ? LevelManager::instance->levels.size() : 0},
             {kStickersOnLevel, current ? json(current->stickersOnLevel) : json::array()},
             {kCurrentPage, LevelManager::currentPage},
             {kCanClick, GameTutorial::canClick},
             {kCanSwipe, LevelManager::b_canSwipe},
             {kCanDrag, ScrapbookManager::b_canDrag},
             {kTutorial, TutorialStateJson()},
             {kSelectedStickers, selected},
             {kPages, Pages()},
             {kWindows, Windows()},
             {kScrapbookActive, scrapbook && scrapbook->gameObject()->activeInHierarchy()},
             {kScrapbook, scrapbook ? Scrapbook(*scrapbook) : json(nullptr)},
             {kSaves, Saves()},
             {kSound, Sound()}};
  return state;
}

std::string GameStateJson() {
  // The library keeps object keys sorted, so the text does not follow the order written above.
  // Strings in the tree must be valid UTF-8, or dump throws; a NaN or infinite number is written
  // as null.
  return GameStateTree().dump(2) + "\n";
}

}  // namespace game
