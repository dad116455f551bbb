// The first level's magazine as the GL ES renderer draws it in an offscreen window, checked
// pixel by pixel against the scene's own textures projected through the main camera: at rest,
// then after a picture was cut out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/magazine/StickerRequirement.h"
#include "game/scrapbook/Sticker.h"
#include "tests/platform/gles/PixelChecks.h"
#include "tests/platform/gles/SceneWindow.h"

namespace platform::testing {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

constexpr int kSettleFrames = 30;  // start-up, the HUD sliding in
constexpr int kPeelFrames = 34;    // nearly all of the peel's 0.6 s, the bar's 0.2 s
constexpr int kLandedFrames = 50;  // then the flight's 0.45 s into the icon and the tick's pop
constexpr int kSunId = 18;         // requested by the first level, on its first page
constexpr int kTolerance = 16;     // per channel, for filtering and rounding
constexpr float kMatching = 0.9f;  // share of samples that must match

struct Sample {
  Vector2 screen;
  Rgb expected;
};

const engine::MaterialPropertyBlock& BlockOf(const engine::Renderer& renderer) {
  static engine::MaterialPropertyBlock block;
  renderer.GetPropertyBlock(block);
  return block;
}

struct Picture {
  engine::GameObject* object = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  engine::TexturePtr texture;
  Color back;
};

Picture PictureOn(engine::Transform& page, int id) {
  for (int i = 0; i < page.childCount(); ++i) {
    engine::GameObject* object = page.GetChild(i)->gameObject();
    auto* behaviour = object->GetComponent<game::StickerBehaviour>();
    if (!behaviour || behaviour->stickerId != id) continue;
    auto* sticker = object->GetComponent<game::Sticker>();
    auto* renderer = dynamic_cast<engine::MeshRenderer*>(sticker->SMRenderer.get());
    const engine::MaterialPropertyBlock& block = BlockOf(*renderer);
    return {object, renderer, block.GetTexture("_MainTex"), block.GetColor("_backColor")};
  }
  return {};
}

// Where the picture's plane is on the screen, with a margin.
Rect ScreenBounds(SceneWindow& scene, const engine::MeshRenderer& renderer, float margin) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vector3& v : renderer.mesh->vertices) {
    Vector2 p = scene.ScreenOf(renderer.transform()->TransformPoint(v));
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

Rect Grown(Rect r, float margin) {
  return {r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
}

// Flat, opaque places of the picture's texture where its mesh puts them on the screen, and the
// texture coordinate of each.
std::vector<Sample> FrontSamples(SceneWindow& scene, const Picture& picture,
                                 std::vector<Vector2>* uvs = nullptr) {
  std::vector<Sample> samples;
  for (float v = 0.1f; v <= 0.9f; v += 0.025f)
    for (float u = 0.1f; u <= 0.9f; u += 0.025f) {
      if (!FlatOpaque(*picture.texture, {u, v}, 3, 8)) continue;
      auto local = MeshPointAt(*picture.renderer->mesh, {u, v});
      if (!local) continue;
      Vector3 world = picture.renderer->transform()->TransformPoint(*local);
      samples.push_back({scene.ScreenOf(world), ToRgb(TexelAt(*picture.texture, {u, v}))});
      if (uvs) uvs->push_back({u, v});
    }
  return samples;
}

// Flat places of page `index`'s texture, inside its mask, outside every rectangle of `covered`.
std::vector<Sample> PageSamples(SceneWindow& scene, int index, const std::vector<Rect>& covered) {
  engine::Transform& page = scene.Page(index);
  const auto* renderer = page.GetComponent<engine::Renderer>();
  const engine::MaterialPropertyBlock& block = BlockOf(*renderer);
  engine::TexturePtr texture = block.GetTexture("_MainTex");
  engine::TexturePtr mask = block.GetTexture("_AlphaTex");
  std::vector<Sample> samples;
  for (float v = 0.06f; v <= 0.94f; v += 0.03f)
    for (float u = 0.06f; u <= 0.94f; u += 0.03f) {
      if (!FlatOpaque(*texture, {u, v}, 3) || !FlatOpaque(*mask, {u, v}, 2, 0)) continue;
      Vector2 screen = scene.ScreenOf(page.TransformPoint({u - 0.5f, v - 0.5f, 0}));
      bool hidden = false;
      for (const Rect& r : covered) hidden |= r.Contains(screen);
      if (!hidden) samples.push_back({screen, ToRgb(TexelAt(*texture, {u, v}))});
    }
  return samples;
}

float MatchingShare(OffscreenGl& gl, const std::vector<Sample>& samples, int tolerance) {
  int matching = 0;
  for (const Sample& s : samples)
    matching += gl.Pixel(s.screen.x, s.screen.y).DistanceTo(s.expected) <= tolerance;
  return samples.empty() ? 0 : static_cast<float>(matching) / static_cast<float>(samples.size());
}

bool GreenDominant(Rgb p) {
  return p.g > p.r + 40 && p.g > p.b + 40;
}

class MagazineScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene.ready()) << scene.error();
    scene.Frames(kSettleFrames);
    hud = game::UIManager::instance->gameplayWindow.get();
    ASSERT_NE(hud, nullptr);
  }

  // Everything of the first page drawn over the page itself: its pictures and the HUD.
  std::vector<Rect> Covered() {
    std::vector<Rect> covered;
    engine::Transform& page = scene.Page(0);
    for (int i = 0; i < page.childCount(); ++i) {
      auto* sticker = page.GetChild(i)->GetComponent<game::Sticker>();
      if (sticker && sticker->SMRenderer)
        covered.push_back(
            ScreenBounds(scene, static_cast<const engine::MeshRenderer&>(*sticker->SMRenderer), 6));
    }
    covered.push_back(
        Grown(hud->cutoutsSection->GetComponent<engine::RectTransform>()->screenRect(), 6));
    covered.push_back(Grown(hud->progressSlider->transform()
                                ->parent()
                                ->GetComponent<engine::RectTransform>()
                                ->screenRect(),
                            6));
    return covered;
  }

  Rgb PanelPixel() {
    Rect panel = hud->cutoutsSection->GetComponent<engine::RectTransform>()->screenRect();
    return scene.gl().Pixel(panel.x + 30, panel.center().y);
  }

  // The requested pictures' icons: their sprites, faded, over the panel.
  std::vector<Sample> IconSamples() {
    std::vector<Sample> samples;
    Rgb panel = PanelPixel();
    for (const auto& icon : hud->cutOuts) {
      auto* image = icon->GetComponent<engine::Image>();
      Rect rect = icon->GetComponent<engine::RectTransform>()->screenRect();
      const engine::Sprite& sprite = *image->sprite;
      for (float fy = 0.3f; fy <= 0.7f; fy += 0.05f)
        for (float fx = 0.3f; fx <= 0.7f; fx += 0.05f) {
          Vector2 uv{sprite.uvMin().x + (sprite.uvMax().x - sprite.uvMin().x) * fx,
                     sprite.uvMin().y + (sprite.uvMax().y - sprite.uvMin().y) * fy};
          if (!FlatOpaque(*sprite.texture(), uv, 3)) continue;
          Rgb texel = ToRgb(TexelAt(*sprite.texture(), uv));
          samples.push_back({{rect.x + rect.width * fx, rect.y + rect.height * fy},
                             Blend(panel, texel, image->color.a)});
        }
    }
    return samples;
  }

  // Inside the green dot of an icon's tick, below the white mark.
  Vector2 TickSpot(int icon) {
    auto* requirement =
        hud->cutOuts[static_cast<size_t>(icon)]->GetComponent<game::StickerRequirement>();
    Rect tick = requirement->checkmark->GetComponent<engine::RectTransform>()->screenRect();
    return {tick.x + tick.width * 0.5f, tick.y + tick.height * 0.14f};
  }

  Rgb BarPixel(float along) {
    Rect bar = hud->progressSlider->GetComponent<engine::RectTransform>()->screenRect();
    return scene.gl().Pixel(bar.x + bar.width * along, bar.center().y);
  }

  SceneWindow scene;
  game::GameplayWindow* hud = nullptr;
};

const Rgb kBarFill{255, 158, 51};  // the scene's bar fill colour, opaque

TEST_F(MagazineScreenshotTest, AtRestThePagePicturesIconsAndEmptyBarAreWhereTheSceneSays) {
  std::vector<Sample> page = PageSamples(scene, 0, Covered());
  ASSERT_GE(page.size(), 40u);
  EXPECT_GE(MatchingShare(scene.gl(), page, kTolerance), kMatching) << "page 0's texture";

  for (int id : {0, 1, 6, 9, 10, kSunId}) {
    Picture picture = PictureOn(scene.Page(0), id);
    ASSERT_NE(picture.object, nullptr) << "picture " << id;
    std::vector<Sample> front = FrontSamples(scene, picture);
    ASSERT_GE(front.size(), 6u) << "picture " << id;
    EXPECT_GE(MatchingShare(scene.gl(), front, kTolerance), kMatching) << "picture " << id;
  }

  std::vector<Sample> icons = IconSamples();
  ASSERT_EQ(hud->cutOuts.size(), 3u);
  ASSERT_GE(icons.size(), 10u);
  EXPECT_GE(MatchingShare(scene.gl(), icons, kTolerance), kMatching) << "HUD icons";
  EXPECT_FALSE(GreenDominant(scene.gl().Pixel(TickSpot(0).x, TickSpot(0).y)));

  EXPECT_GT(BarPixel(0.1f).DistanceTo(kBarFill), 60) << "an empty bar shows no fill";
  EXPECT_EQ(scene.gl().renderer().TakeError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The world's opaque parts, the desk, the world's blended parts, the HUD: each one draw call
// when pictures, pages, shadows and the HUD's art share the atlases.
TEST_F(MagazineScreenshotTest, AtRestTheMagazineIsDrawnInAFewDrawCalls) {
  EXPECT_LE(scene.gl().renderer().lastFrame().drawCalls, 12);
  EXPECT_GE(scene.gl().renderer().lastFrame().drawCalls, 3);
}

TEST_F(MagazineScreenshotTest, ACutOutTurnsOverShowingItsBackThenLeavesThePageForItsIcon) {
  Picture sun = PictureOn(scene.Page(0), kSunId);
  ASSERT_NE(sun.object, nullptr);
  std::vector<Vector2> uvs;
  std::vector<Sample> front = FrontSamples(scene, sun, &uvs);
  // What lies under each of those places: the page, seen once the picture has left it.
  const engine::Transform& page = scene.Page(0);
  const engine::MaterialPropertyBlock& pageBlock = BlockOf(*page.GetComponent<engine::Renderer>());
  engine::TexturePtr pageTexture = pageBlock.GetTexture("_MainTex");
  std::vector<Rgb> beneath;
  for (const Vector2& uv : uvs) {
    auto local = MeshPointAt(*sun.renderer->mesh, uv);
    Vector3 onPage = page.InverseTransformPoint(sun.renderer->transform()->TransformPoint(*local));
    beneath.push_back(ToRgb(TexelAt(*pageTexture, {onPage.x + 0.5f, onPage.y + 0.5f})));
  }
  ASSERT_GE(front.size(), 8u);

  scene.Tap(scene.ScreenOf(sun.object->transform()->position()));
  scene.Frames(kPeelFrames);

  // The turned picture shows its back colour, a little shaded along its height.
  Rgb back = ToRgb(sun.back);
  std::vector<Sample> turned;
  for (const Vector2& uv : uvs) {
    auto local = MeshPointAt(*sun.renderer->mesh, uv);
    Vector3 world = sun.renderer->transform()->TransformPoint(*local);
    turned.push_back({scene.ScreenOf(world), Blend({0, 0, 0}, back, 0.86f + 0.14f * uv.y)});
  }
  EXPECT_GE(MatchingShare(scene.gl(), turned, 20), kMatching) << "the picture's back";
  EXPECT_FALSE(GreenDominant(scene.gl().Pixel(TickSpot(0).x, TickSpot(0).y)))
      << "the tick waits for the picture";
  // One of three: the fill covers the first third of the bar.
  EXPECT_LE(BarPixel(0.15f).DistanceTo(kBarFill), kTolerance) << "the bar's fill";
  EXPECT_GT(BarPixel(0.6f).DistanceTo(kBarFill), 60) << "the bar past its fill";

  // Landed in its icon: where the picture was, the page shows through, and the tick is on.
  scene.Frames(kLandedFrames);
  std::vector<Sample> bare;
  for (size_t i = 0; i < front.size(); ++i) bare.push_back({front[i].screen, beneath[i]});
  EXPECT_GE(MatchingShare(scene.gl(), bare, kTolerance + 8), kMatching) << "nothing left";
  EXPECT_TRUE(GreenDominant(scene.gl().Pixel(TickSpot(0).x, TickSpot(0).y))) << "the sun's tick";
  EXPECT_FALSE(GreenDominant(scene.gl().Pixel(TickSpot(1).x, TickSpot(1).y)));
  EXPECT_EQ(scene.gl().renderer().TakeError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace platform::testing
