// Every screen shape a player brings, from a 9 : 21 phone to a 3 : 4 tablet and a phone turned
// to landscape, as the GL ES renderer draws the main scene in a window of that size: the whole
// magazine page and the HUD, the whole open book and its tray, the whole score window, each
// inside the screen; nothing of a hidden window or of the other phase drawn (the frame is the
// same without it); and a tap at the drawn centre of a picture cuts it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/scrapbook/Sticker.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/ScoreWindow.h"
#include "tests/platform/gles/SceneWindow.h"

namespace platform::testing {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

constexpr int kSettleFrames = 30;
constexpr int kScoreFrames = 48 + 60;  // 0.8 s, then the window and its inner panel
constexpr int kSunId = 18;             // requested by the first level, on its first page

struct Shape {
  const char* name;
  int width, height;  // pixels: a phone's CSS pixels, a tablet's, a desktop window's
};

const Shape kShapes[] = {
    {"phone_320x568", 320, 568},         {"phone_360x780", 360, 780},
    {"phone_390x844", 390, 844},         {"phone_412x915", 412, 915},
    {"phone_9_21_360x840", 360, 840},    {"tablet_768x1024", 768, 1024},
    {"landscape_844x390", 844, 390},     {"desktop_1280x720", 1280, 720},
    {"desktop_500x1100", 500, 1100},     {"desktop_21_9_1260x540", 1260, 540},
    {"desktop_5_2_1250x500", 1250, 500},
};

// Nothing at all: the bounds of what draws nothing.
Rect Nothing() {
  return {1e9f, 1e9f, -2e9f, -2e9f};
}

Rect Union(Rect a, Rect b) {
  if (a.width < 0) return b;
  float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
  float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
  return {x0, y0, x1 - x0, y1 - y0};
}

std::string Describe(Rect r) {
  return "x " + std::to_string(r.xMin()) + " to " + std::to_string(r.xMax()) + ", y " +
         std::to_string(r.yMin()) + " to " + std::to_string(r.yMax());
}

class ScreenShapesTest : public ::testing::TestWithParam<Shape> {
 protected:
  ScreenShapesTest()
      : scene(sdl::WindowOptions::Context::Automatic, false, true, GetParam().width,
              GetParam().height) {}

  void SetUp() override {
    ASSERT_TRUE(scene.ready()) << scene.error();
    scene.Frames(kSettleFrames);
  }

  // Where every mesh under `root` is drawn, as the main camera projects it.
  Rect WorldBounds(engine::GameObject& root) {
    Rect bounds = Nothing();
    for (auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>())
      for (const Vector3& v : renderer->mesh->vertices) {
        Vector2 p = scene.ScreenOf(renderer->transform()->TransformPoint(v));
        bounds = Union(bounds, {p.x, p.y, 0, 0});
      }
    return bounds;
  }

  // Where every image and label under `root` is drawn.
  static Rect UiBounds(engine::GameObject& root) {
    Rect bounds = Nothing();
    for (auto* graphic : root.GetComponentsInChildren<engine::Graphic>())
      if (graphic->enabled()) bounds = Union(bounds, graphic->rectTransform()->screenRect());
    return bounds;
  }

  void ExpectInside(Rect r, const char* what) {
    const float w = static_cast<float>(scene.gl().width()),
                h = static_cast<float>(scene.gl().height());
    EXPECT_TRUE(r.width >= 0 && r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= w + 0.5f &&
                r.yMax() <= h + 0.5f)
        << what << " reaches out of the " << w << " x " << h << " screen: " << Describe(r);
  }

  void ExpectOutside(Rect r, const char* what) {
    const float w = static_cast<float>(scene.gl().width()),
                h = static_cast<float>(scene.gl().height());
    EXPECT_TRUE(r.xMax() <= 0 || r.yMax() <= 0 || r.xMin() >= w || r.yMin() >= h)
        << what << " reaches into the " << w << " x " << h << " screen: " << Describe(r);
  }

  // The frame as it is drawn now is the frame drawn without `hidden`: nothing of it shows.
  void ExpectNotDrawn(engine::GameObject& hidden, const char* what) {
    std::vector<uint8_t> with, without;
    scene.gl().renderer().Render(scene.engine());
    scene.gl().renderer().ReadPixels(scene.gl().width(), scene.gl().height(), with);
    engine::Transform& t = *hidden.transform();
    const Vector3 scale = t.localScale();
    t.SetLocalScale(Vector3::zero());
    scene.gl().renderer().Render(scene.engine());
    scene.gl().renderer().ReadPixels(scene.gl().width(), scene.gl().height(), without);
    t.SetLocalScale(scale);
    size_t differing = 0;
    for (size_t i = 0; i < with.size(); ++i) differing += with[i] != without[i];
    EXPECT_EQ(differing, 0u) << what << " shows: " << differing << " channels differ without it";
  }

  game::UIManager& ui() { return *game::UIManager::instance; }
  game::ScrapbookManager& book() { return *game::GameManager::instance->scrapManager; }
  engine::GameObject& ScoreWindow() { return *ui().scoreWindow->gameObject(); }
  engine::GameObject& Counter() { return *ui().normalCurrencyCounter->gameObject(); }
  engine::GameObject& Hud() { return *ui().gameplayWindow->gameObject(); }
  engine::GameObject& Magazine() {
    return *game::LevelManager::instance->pagesParent->gameObject();
  }

  void OpenTheBook() {
    scene.OpenTheBook();
    ASSERT_EQ(book().currentPage, 0);
  }

  void Drag(Vector2 from, Vector2 to) {
    engine::TouchService& touches = scene.engine().touches();
    touches.PushPointer(engine::PointerPhase::Down, 0, from);
    scene.Frames(1);
    touches.PushPointer(engine::PointerPhase::Move, 0, to);
    scene.Frames(1);
    touches.PushPointer(engine::PointerPhase::Up, 0, to);
    scene.Frames(1);
  }

  SceneWindow scene;
};

TEST_P(ScreenShapesTest, TheMagazineShowsItsWholePageAndTheHudAndNothingHidden) {
  ExpectInside(WorldBounds(*scene.Page(0).gameObject()), "the magazine's page");
  ExpectInside(UiBounds(Hud()), "the HUD");
  ExpectOutside(UiBounds(ScoreWindow()), "the hidden score window");
  ExpectOutside(UiBounds(Counter()), "the hidden currency counter");
  ExpectNotDrawn(ScoreWindow(), "the hidden score window");
  ExpectNotDrawn(Counter(), "the hidden currency counter");

  engine::Transform* sun = nullptr;
  for (int i = 0; i < scene.Page(0).childCount(); ++i)
    if (scene.Page(0).GetChild(i)->GetComponent<game::StickerBehaviour>()->stickerId == kSunId)
      sun = scene.Page(0).GetChild(i);
  ASSERT_NE(sun, nullptr);
  scene.Tap(scene.ScreenOf(sun->position()));
  ASSERT_EQ(game::LevelManager::selectedStickers.size(), 1u) << "the tap at the sun's centre";
  EXPECT_EQ(game::LevelManager::selectedStickers[0].id, kSunId);
}

TEST_P(ScreenShapesTest, TheOpenBookShowsWholeWithItsTrayAndNothingOfTheMagazine) {
  OpenTheBook();
  ExpectInside(WorldBounds(*book().gameObject()), "the open book and its tray");
  ExpectInside(ui().scrapbookRect->screenRect(), "the drop area");
  ExpectInside(UiBounds(Hud()), "the HUD");
  ExpectOutside(UiBounds(ScoreWindow()), "the hidden score window");
  ExpectOutside(WorldBounds(Magazine()), "the magazine");
  ExpectNotDrawn(ScoreWindow(), "the hidden score window");
  ExpectNotDrawn(Magazine(), "the magazine");
}

TEST_P(ScreenShapesTest, TheScoreWindowShowsWhole) {
  OpenTheBook();
  Vector2 open = ui().scrapbookRect->screenRect().center();
  for (int left = book().stickerParent->childCount(); left > 0; --left) {
    engine::Transform& sticker = *book().stickerParent->GetChild(0);
    Drag(scene.ScreenOf(sticker.position()),
         open + Vector2{
                    0, 0.03f * static_cast<float>(scene.gl().height()) * static_cast<float>(left)});
  }
  scene.Frames(kScoreFrames);
  ASSERT_TRUE(ui().scoreWindow->isShown());
  ExpectInside(UiBounds(ScoreWindow()), "the score window");
  ExpectInside(ui().scoreWindow->btnNext->GetComponent<engine::RectTransform>()->screenRect(),
               "the next button");
  ExpectInside(UiBounds(Counter()), "the currency counter");
  ExpectOutside(UiBounds(Hud()), "the hidden HUD");
  ExpectNotDrawn(Hud(), "the hidden HUD");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& test) {
                           return test.param.name;
                         });

}  // namespace
}  // namespace platform::testing
