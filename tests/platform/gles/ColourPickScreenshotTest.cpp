// The colour-pick page as the GL ES renderer draws it in an offscreen window: a shape is art
// before it is touched, covered by its torn piece as the tear starts, and a hole onto the desk
// once the tear has played through; the swatch row shows the pick, its glow clipped to its
// panel by the stencil; the tape shows its colour.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/main/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/scene/ColourPickScene.h"
#include "tests/platform/gles/PixelChecks.h"

namespace platform::testing {
namespace {

using engine::Vector2;

constexpr int kTearFrames = 60;  // the tear's 0.9 s, with room
constexpr int kTolerance = 16;   // per channel, for filtering and rounding

class ColourPickScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ready()) << gl.error();
    game::ColourPickLoad load = game::LoadColourPickContent(game::BundledAssetsFolder(), textures);
    ASSERT_TRUE(load.content);
    content = *load.content;
    game::StartColourPickScene(engine, content);
    engine.screen() = {gl.width(), gl.height()};
    engine.SetRenderer(&gl.renderer());
    page = engine.scene().Find("Page")->GetComponent<engine::MeshRenderer>();
    Frames(2);
  }
  void TearDown() override { engine.SetRenderer(nullptr); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(engine::Engine::kFixedStep);
    gl.ReadFrame();
  }
  // The texture coordinate of the page where `region` is flattest near its middle: a place
  // whose colour filtering cannot change.
  Vector2 MiddleOf(const game::KeyRegion& region) const {
    const engine::Texture2D& key = *content.key;
    const float cx = (region.minMaxX.x + region.minMaxX.y) / 2;
    const float cy = (region.minMaxY.x + region.minMaxY.y) / 2;
    float best = std::numeric_limits<float>::max();
    Vector2 found;
    for (int y = 0; y < key.height(); ++y)
      for (int x = 0; x < key.width(); ++x) {
        const Vector2 uv{(static_cast<float>(x) + 0.5f) / static_cast<float>(key.width()),
                         (static_cast<float>(y) + 0.5f) / static_cast<float>(key.height())};
        const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
        if (d >= best || key.GetPixel(x, y) != region.colour) continue;
        if (!FlatOpaque(*content.page, uv, 3)) continue;
        best = d;
        found = uv;
      }
    return found;
  }
  Vector2 ScreenOf(Vector2 uv) const {
    engine::Vector3 world = page->transform()->TransformPoint({uv.x - 0.5f, uv.y - 0.5f, 0});
    engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  Rgb Art(Vector2 uv) const { return ToRgb(TexelAt(*content.page, uv)); }
  Rgb At(Vector2 screen) const { return gl.Pixel(screen.x, screen.y); }
  void Tap(Vector2 screen) {
    engine.touches().PushPointer(engine::PointerPhase::Down, 0, screen);
    Frames(1);
    engine.touches().PushPointer(engine::PointerPhase::Up, 0, screen);
    Frames(1);
  }
  engine::Rect RectOf(const char* name) {
    return engine.scene().Find(name)->GetComponent<engine::RectTransform>()->screenRect();
  }

  OffscreenGl gl;  // before the engine: the renderer outlives the scene it draws
  engine::TextureCache textures;
  game::ColourPickContent content;
  engine::Engine engine;
  engine::MeshRenderer* page = nullptr;
};

TEST_F(ColourPickScreenshotTest, AShapeIsArtThenItsTornPieceThenAHoleOntoTheDesk) {
  const Vector2 sun = MiddleOf(content.regions.back());  // any region will do
  const Vector2 other = MiddleOf(content.regions.front());
  ASSERT_LT(At(ScreenOf(sun)).DistanceTo(Art(sun)), kTolerance) << "the shape before";
  Tap(ScreenOf(sun));
  EXPECT_LT(At(ScreenOf(sun)).DistanceTo(Art(sun)), kTolerance) << "its piece, as the tear starts";
  Frames(kTearFrames);
  const Rgb hole = At(ScreenOf(sun));
  EXPECT_GT(hole.DistanceTo(Art(sun)), 60) << "the shape is gone";
  EXPECT_LT(At(ScreenOf(other)).DistanceTo(Art(other)), kTolerance) << "the others are not";
  // Beneath the hole is the desk, a little in the page's shadow.
  page->gameObject()->SetActive(false);
  Frames(1);
  const Rgb desk = At(ScreenOf(sun));
  EXPECT_LE(hole.r, desk.r + 2);
  EXPECT_GE(hole.r, desk.r * 6 / 10);
  EXPECT_LT(hole.DistanceTo(desk), 60);
}

TEST_F(ColourPickScreenshotTest, TheSwatchShowsThePickAndItsGlowStaysInsideThePanel) {
  const engine::Rect panel = RectOf("Swatch Panel");
  const engine::Rect row = RectOf("Swatches");
  const int slots = static_cast<int>(content.regions.size());
  const float cell = row.width / static_cast<float>(slots);
  const Vector2 first{row.x + cell / 2, row.y + row.height / 2};
  const Vector2 second{first.x + cell, first.y};
  const Vector2 outside{first.x, panel.y + panel.height + 3};  // just above the panel
  const Vector2 inside{first.x, panel.y + panel.height - 6};   // just below its top edge
  const Rgb emptyFirst = At(first), emptySecond = At(second);
  const Rgb outsideBefore = At(outside), insideBefore = At(inside);

  const game::KeyRegion& region = content.regions.back();
  Tap(ScreenOf(MiddleOf(region)));
  Frames(kTearFrames);
  EXPECT_LT(At(first).DistanceTo(ToRgb(region.colour)), kTolerance) << "the picked colour";
  EXPECT_GT(emptyFirst.DistanceTo(ToRgb(region.colour)), 60) << "an empty slot before";
  EXPECT_GT(At(second).DistanceTo(ToRgb(region.colour)), 60) << "the next slot is still empty";
  EXPECT_LT(At(second).DistanceTo(emptySecond), 24) << "but for a little of the glow";
  EXPECT_GT(At(inside).DistanceTo(insideBefore), 8) << "the glow inside the panel";
  EXPECT_LT(At(outside).DistanceTo(outsideBefore), 3) << "and none outside it";
}

TEST_F(ColourPickScreenshotTest, TheTapeIsTintedByItsMatColourAndShines) {
  engine::Transform* tape = engine.scene().Find("Tape Left")->transform();
  auto onScreen = [&](engine::Vector3 local) {
    engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(tape->TransformPoint(local));
    return gl.Pixel(p.x, p.y);
  };
  const Rgb tinted = onScreen({0.3f, 0, 0});  // off the streak of shine across its middle
  EXPECT_GT(tinted.r, tinted.g + 30) << "pink";
  EXPECT_GT(tinted.r, tinted.b + 15);
  const Rgb streak = onScreen({0, 0, 0});
  EXPECT_GT(streak.g, tinted.g + 30) << "the shine whitens it";
}

}  // namespace
}  // namespace platform::testing
