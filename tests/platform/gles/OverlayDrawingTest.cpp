// What the renderer draws over the world, each on a small scene of its own in an offscreen
// window: rich-text labels from the glyph atlas, the publisher kit's debug panel while it is
// shown, particles, renderers lifted over the canvases; and the desktop GL context, where ES
// is missing, drawing the same scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/platform/gles/PixelChecks.h"
#include "tests/platform/gles/SceneWindow.h"

namespace platform::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;

// Draws small scenes into an offscreen window and judges them by the pixels read back. The fixture
// supplies a black world and a canvas filling the window; a test adds what it is about, calls
// Draw, then counts bright pixels or compares single ones with an expected colour. Draw has to
// follow each change to the scene, since the pixel reads look into a copy of the last frame read.
// The last test leaves the fixture aside and plays the game's own scene on a desktop GL context.
constexpr int kBright = 128;

class OverlayDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ready()) << gl.error();
    // The engine lays out for the window's own size, so the rectangles it reports and the pixels
    // read back share one coordinate system.
    engine.screen() = {gl.width(), gl.height()};
    GameObject* camera = GameObject::Create("Camera");
    camera->tag = engine::Camera::kMainCameraTag;
    // On black, whatever is brighter was drawn by the test's own objects or by the debug panel.
    camera->AddComponent<engine::Camera>()->backgroundColor = Color::black();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* rect = canvas->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the canvas over the whole screen.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
  }

  // The size goes into sizeDelta; for the pixels the label covers, ask its screenRect() after
  // layout.
  engine::Text* Label(const std::string& text, Vector2 size, float fontSize) {
    GameObject* object = GameObject::Create("Label", canvas->transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return label;
  }

  void Draw() {
    gl.renderer().Render(engine);
    gl.ReadFrame();
  }

  // Bright pixels inside `area`, row by row from the bottom.
  std::vector<int> BrightRows(Rect area) {
    // Edges are cut to whole pixels and the upper ones are left out. Pixels count by their red
    // channel alone, which must be over kBright, so pure blue counts as dark.
    std::vector<int> rows;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
      int bright = 0;
      for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x)
        bright += gl.Pixel(static_cast<float>(x), static_cast<float>(y)).r > kBright;
      rows.push_back(bright);
    }
    return rows;
  }

  static int Sum(const std::vector<int>& rows) {
    int sum = 0;
    for (int n : rows) sum += n;
    return sum;
  }

  OffscreenGl gl;
  engine::Engine engine;
  GameObject* canvas = nullptr;
};

Rect Whole(const OffscreenGl& gl) {
  return {0, 0, static_cast<float>(gl.width()), static_cast<float>(gl.height())};
}

TEST_F(OverlayDrawingTest, ALabelDrawsItsGlyphsInsideItsRectangleAndWrapsAtItsWidth) {
  // The panel's light text would be counted among the label's pixels.
  engine.services().publisher.HideDebugOverlay();
  engine::Text* label = Label("Hello", {600, 200}, 90);
  Draw();
  Rect inside = label->rectTransform()->screenRect();
  // Counted over the whole window, so that the equality below fails if a single bright pixel lies
  // outside the label.
  const int total = Sum(BrightRows(Whole(gl)));
  EXPECT_GT(total, 500) << "the glyphs are drawn";
  EXPECT_EQ(Sum(BrightRows(inside)), total) << "and only inside the label";

  // Four words that do not fit on one line of 300 units: the lines stack with gaps between.
  label->text = "wrap wrap wrap wrap";
  label->rectTransform()->sizeDelta = {300, 600};
  Draw();
  std::vector<int> rows = BrightRows(label->rectTransform()->screenRect());
  // A band starts at a bright row that is the first or follows an empty one: counts 0, 5, 7, 0, 3
  // hold two bands. The letters of "wrap" have no separate dots, which would make bands of their
  // own.
  int bands = 0;
  for (size_t i = 0; i < rows.size(); ++i) bands += rows[i] > 0 && (i == 0 || rows[i - 1] == 0);
  EXPECT_GE(bands, 2);

  // Bold runs draw thicker strokes than the same words without.
  label->text = "Bold words";
  label->rectTransform()->sizeDelta = {900, 200};
  Draw();
  int regular = Sum(BrightRows(Whole(gl)));
  label->text = "<b>Bold words</b>";
  Draw();
  // Multiplying first keeps the integer arithmetic exact enough: 1000 regular pixels ask for more
  // than 1100 bold ones, while 11 / 10 by itself would be 1.
  EXPECT_GT(Sum(BrightRows(Whole(gl))), regular * 11 / 10);
  EXPECT_EQ(gl.renderer().TakeError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OverlayDrawingTest, TheDebugPanelListsThePublisherKitsLinesWhileItIsShown) {
  engine::PublisherKit& kit = engine.services().publisher;
  kit.OnGameStarted();
  kit.OnLevelStarted(0, 1);
  Draw();
  // A dark panel in the top-left corner, with light text in it.
  Rect corner{0, static_cast<float>(gl.height()) * 0.8f, static_cast<float>(gl.width()) * 0.6f,
              static_cast<float>(gl.height()) * 0.2f};
  // A spot 16 pixels in from the left and top edges. The panel's colour at 0.82 over black comes
  // to about (17, 15, 25), so a missing panel would be some 25 off in blue, well past the
  // tolerance of 3.
  Rgb panel = gl.Pixel(corner.x + 16, static_cast<float>(gl.height()) - 16);
  EXPECT_LE(panel.DistanceTo(Blend({0, 0, 0}, ToRgb({0.08f, 0.07f, 0.12f}), 0.82f)), 3);
  EXPECT_GT(Sum(BrightRows(corner)), 200) << "its lines";

  kit.HideDebugOverlay();
  Draw();
  EXPECT_EQ(Sum(BrightRows(Whole(gl))), 0);
  // The panel itself is too dark for BrightRows to notice, so its absence is checked by this pixel
  // being exactly black.
  EXPECT_EQ(gl.Pixel(corner.x + 16, static_cast<float>(gl.height()) - 16).DistanceTo({0, 0, 0}), 0);
}

TEST_F(OverlayDrawingTest, ParticlesAreDrawnAsSpotsWhereTheyAre) {
  engine.services().publisher.HideDebugOverlay();
  GameObject* emitter = GameObject::Create("Sparks");
  emitter->transform()->SetPosition({0, 0, 10});  // in front of the camera, at the centre
  auto* system = emitter->AddComponent<engine::ParticleSystem>();
  // With no speed, and no engine step between the draws, the particles stay at the emitter, in the
  // middle of the window.
  system->main.startSpeed = 0;
  system->main.startSize = 1;
  emitter->AddComponent<engine::ParticleSystemRenderer>();
  Draw();
  // Dark before anything is emitted, so the brightness found afterwards must come from the
  // particles.
  EXPECT_EQ(gl.Pixel(static_cast<float>(gl.width()) / 2.0f, static_cast<float>(gl.height()) / 2.0f)
                .DistanceTo({0, 0, 0}),
            0);
  system->Emit(5);
  Draw();
  EXPECT_GT(
      gl.Pixel(static_cast<float>(gl.width()) / 2.0f, static_cast<float>(gl.height()) / 2.0f).r,
      200);
  EXPECT_EQ(gl.Pixel(10, 10).DistanceTo({0, 0, 0}), 0) << "far from the spots";
}

// The canvases sit at the world's sorting order 3000: a renderer above it draws over them.
TEST_F(OverlayDrawingTest, RenderersAboveTheCanvasesSortingOrderDrawOverTheCanvases) {
  engine.services().publisher.HideDebugOverlay();
  GameObject* backdrop = GameObject::Create("Backdrop", canvas->transform());
  auto* rect = backdrop->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  backdrop->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
  GameObject* card = GameObject::Create("Card");
  card->transform()->SetPosition({0, 0, 10});  // in front of the camera, at the centre
  auto* sprite = card->AddComponent<engine::SpriteRenderer>();
  // 4 by 4 texels of four bytes make the 64 bytes, all 255: opaque white, easy to tell from the
  // blue backdrop.
  auto white = std::make_shared<engine::Texture2D>(4, 4, std::vector<uint8_t>(64, 255));
  sprite->sprite = engine::Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 1);
  const Vector2 centre{static_cast<float>(gl.width()) / 2.0f,
                       static_cast<float>(gl.height()) / 2.0f};

  // The canvases' own order is the edge case: an equal order still draws beneath them, and only
  // one more lifts the card over.
  for (int order : {0, engine::Renderer::kCanvasSortingOrder}) {
    sprite->sortingOrder = order;
    Draw();
    EXPECT_EQ(gl.Pixel(centre.x, centre.y).DistanceTo({0, 0, 255}), 0)
        << "order " << order << " draws under the canvases";
  }
  sprite->sortingOrder = engine::Renderer::kCanvasSortingOrder + 1;
  Draw();
  EXPECT_EQ(gl.Pixel(centre.x, centre.y).DistanceTo({255, 255, 255}), 0)
      << "and above it, over them";
  EXPECT_EQ(gl.Pixel(5, 5).DistanceTo({0, 0, 255}), 0) << "beside the card, the canvas";
}

TEST(DesktopGlTest, TheDesktopContextDrawsTheMagazineWithTheSameShaders) {
  SceneWindow scene(sdl::WindowOptions::Context::Desktop);
  ASSERT_TRUE(scene.ready()) << scene.error();
  // Had the window come up with an ES context, the checks below could pass without trying the
  // desktop one.
  EXPECT_EQ(scene.gl().window().flavour(), gles::GlFlavour::Desktop);
  scene.Frames(2);
  // The middle of the first page, left of its pictures: the page's paper.
  engine::Transform& page = scene.Page(0);
  const auto* renderer = page.GetComponent<engine::Renderer>();
  engine::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block);
  engine::TexturePtr texture = block.GetTexture("_MainTex");
  int matching = 0, tried = 0;
  for (float v = 0.1f; v < 0.9f; v += 0.05f)
    for (float u = 0.1f; u < 0.9f; u += 0.05f) {
      // Only flat places are compared, where filtering or a slight shift of the sample still gives
      // the same colour.
      if (!FlatOpaque(*texture, {u, v}, 3)) continue;
      // The page's local space is centred, running from -0.5 to 0.5, so texture coordinate (0.1,
      // 0.5) lies at (-0.4, 0).
      Vector2 at = scene.ScreenOf(page.TransformPoint({u - 0.5f, v - 0.5f, 0}));
      ++tried;
      matching += scene.gl().Pixel(at.x, at.y).DistanceTo(ToRgb(TexelAt(*texture, {u, v}))) <= 16;
    }
  // Guards the share below, which no samples at all would satisfy as 0 >= 0.
  ASSERT_GT(tried, 20);
  // Places under pictures are sampled too and may not match, hence half rather than nearly all; of
  // 101 tried, 50 are enough.
  EXPECT_GE(matching, tried / 2) << "most of the paper shows, around the pictures";
  EXPECT_EQ(scene.gl().renderer().TakeError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace platform::testing
