// The scrapbook phase and the score window as the GL ES renderer draws them in an offscreen
// window, checked against the scene's own textures projected through the main camera: the
// stickers in the tray and the open book's page, a sticker pasted on it, and the score window
// over the dim backdrop with its next button.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/scrapbook/Sticker.h"
#include "game/ui/ScoreWindow.h"
#include "tests/platform/gles/PixelChecks.h"
#include "tests/platform/gles/SceneWindow.h"

namespace platform::testing {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

constexpr int kSettleFrames = 30;
constexpr int kTolerance = 16;     // per channel, for filtering and rounding
constexpr float kMatching = 0.9f;  // share of samples that must match

struct Sample {
  Vector2 screen;
  Rgb expected;
};

float MatchingShare(OffscreenGl& gl, const std::vector<Sample>& samples) {
  int matching = 0;
  for (const Sample& s : samples)
    matching += gl.Pixel(s.screen.x, s.screen.y).DistanceTo(s.expected) <= kTolerance;
  return samples.empty() ? 0 : static_cast<float>(matching) / static_cast<float>(samples.size());
}

class ScrapbookScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene.ready()) << scene.error();
    scene.Frames(kSettleFrames);
    scene.OpenTheBook();
    ASSERT_EQ(book().currentPage, 0);
  }

  game::ScrapbookManager& book() { return *game::GameManager::instance->scrapManager; }
  game::Sticker& TraySticker(int i) {
    return *book().stickerParent->GetChild(i)->GetComponent<game::Sticker>();
  }

  // Flat, opaque places of a sticker's picture where its plane puts them on the screen.
  std::vector<Sample> StickerSamples(game::Sticker& sticker) {
    auto& renderer = static_cast<engine::MeshRenderer&>(*sticker.SMRenderer);
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    engine::TexturePtr texture = block.GetTexture("_MainTex");
    std::vector<Sample> samples;
    for (float v = 0.15f; v <= 0.85f; v += 0.05f)
      for (float u = 0.15f; u <= 0.85f; u += 0.05f) {
        if (!FlatOpaque(*texture, {u, v}, 3, 8)) continue;
        auto local = MeshPointAt(*renderer.mesh, {u, v});
        if (!local) continue;
        samples.push_back({scene.ScreenOf(renderer.transform()->TransformPoint(*local)),
                           ToRgb(TexelAt(*texture, {u, v}))});
      }
    return samples;
  }

  // The open page's paper, away from the stickers on it and its edges.
  std::vector<Sample> PaperSamples(const std::vector<Rect>& covered) {
    engine::Transform& paper = *book().pages[book().currentPage]->transform()->GetChild(0);
    auto& renderer = *paper.GetComponent<engine::MeshRenderer>();
    const engine::Texture2D& texture = *renderer.sharedMaterial()->GetTexture("_MainTex");
    std::vector<Sample> samples;
    for (float v = 0.1f; v <= 0.9f; v += 0.04f)
      for (float u = 0.25f; u <= 0.9f; u += 0.04f) {
        if (!FlatOpaque(texture, {u, v}, 2, 4)) continue;
        auto local = MeshPointAt(*renderer.mesh, {u, v});
        if (!local) continue;
        Vector2 screen = scene.ScreenOf(paper.TransformPoint(*local));
        bool hidden = false;
        for (const Rect& r : covered) hidden |= r.Contains(screen);
        if (!hidden) samples.push_back({screen, ToRgb(TexelAt(texture, {u, v}))});
      }
    return samples;
  }

  Rect Around(game::Sticker& sticker, float margin) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto& renderer = static_cast<engine::MeshRenderer&>(*sticker.SMRenderer);
    for (const Vector3& v : renderer.mesh->vertices) {
      Vector2 p = scene.ScreenOf(renderer.transform()->TransformPoint(v));
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
      y1 = std::max(y1, p.y);
    }
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
  }

  void DragTo(game::Sticker& sticker, Vector2 to) {
    engine::TouchService& touches = scene.engine().touches();
    touches.PushPointer(engine::PointerPhase::Down, 0,
                        scene.ScreenOf(sticker.transform()->position()));
    scene.Frames(1);
    touches.PushPointer(engine::PointerPhase::Move, 0, to);
    scene.Frames(1);
    touches.PushPointer(engine::PointerPhase::Up, 0, to);
    scene.Frames(1);
  }

  Vector2 OpenPage() { return game::UIManager::instance->scrapbookRect->screenRect().center(); }

  SceneWindow scene;
};

TEST_F(ScrapbookScreenshotTest, TheTrayStickersAndTheOpenPageAreDrawnAsTheirTextures) {
  for (int i = 0; i < 3; ++i) {
    std::vector<Sample> samples = StickerSamples(TraySticker(i));
    ASSERT_GE(samples.size(), 10u) << "tray sticker " << i;
    EXPECT_GE(MatchingShare(scene.gl(), samples), kMatching) << "tray sticker " << i;
  }
  std::vector<Sample> paper = PaperSamples({});
  ASSERT_GE(paper.size(), 40u);
  EXPECT_GE(MatchingShare(scene.gl(), paper), kMatching) << "the open page";
}

TEST_F(ScrapbookScreenshotTest, APastedStickerIsDrawnOverThePageAndTheTraySlotIsEmpty) {
  game::Sticker& sticker = TraySticker(0);
  std::vector<Sample> inTheTray = StickerSamples(sticker);
  ASSERT_GE(MatchingShare(scene.gl(), inTheTray), kMatching);
  DragTo(sticker, OpenPage());
  scene.Frames(30);  // the "Stick" clip
  ASSERT_EQ(sticker.transform()->parent(), book().pages[0]->transform());
  std::vector<Sample> samples = StickerSamples(sticker);
  ASSERT_GE(samples.size(), 10u);
  EXPECT_GE(MatchingShare(scene.gl(), samples), kMatching) << "on the page, in front of it";
  std::vector<Sample> paper = PaperSamples({Around(sticker, 8)});
  EXPECT_GE(MatchingShare(scene.gl(), paper), kMatching) << "the page around it";
  EXPECT_LT(MatchingShare(scene.gl(), inTheTray), 0.3f) << "its slot in the tray is empty";
}

// The painter's order sorts by where each thing stands: a page stands on its spine edge, so a
// sticker near the spine stays drawn on its page while the page turns over and tilts.
TEST_F(ScrapbookScreenshotTest, AStickerNearTheSpineIsDrawnOnItsPageAsThePageTurns) {
  game::Sticker& sticker = TraySticker(0);
  Rect page = game::UIManager::instance->scrapbookRect->screenRect();
  DragTo(sticker, {page.x + page.width * 0.2f, page.center().y});
  scene.Frames(20);
  ASSERT_EQ(sticker.transform()->parent(), book().pages[0]->transform());
  book().SetCurrentPage(1);
  for (int frame : {6, 6}) {  // a fifth of the turn, then two fifths: the page lifting
    scene.Frames(frame);
    std::vector<Sample> samples = StickerSamples(sticker);
    ASSERT_GE(samples.size(), 10u);
    EXPECT_GE(MatchingShare(scene.gl(), samples), 0.8f) << "drawn on its turning page";
  }
}

TEST_F(ScrapbookScreenshotTest, TheScoreWindowPlaysInOverTheDimBackdropWithItsNextButton) {
  while (book().stickerParent->childCount() > 0)
    DragTo(TraySticker(0),
           OpenPage() + Vector2{0, 60.0f * static_cast<float>(book().stickerParent->childCount())});
  const Vector2 corner{12, 12};  // the desk, in the bottom left corner
  Rgb before = scene.gl().Pixel(corner.x, corner.y);
  scene.Frames(48 + 60);  // 0.8 s, then the window and its inner panel
  game::ScoreWindow& score = *game::UIManager::instance->scoreWindow;
  ASSERT_TRUE(score.isShown());
  ASSERT_TRUE(score.subWindow->GetBool(game::Window::kIsShown));
  Rect next = score.btnNext->GetComponent<engine::RectTransform>()->screenRect();
  Rgb button = scene.gl().Pixel(next.x + next.width * 0.12f, next.center().y);
  EXPECT_GT(button.g, button.r + 60) << "the green next button";
  EXPECT_GT(button.g, button.b + 60);
  Rgb dim = ToRgb({0.14509805f, 0.13333334f, 0.3019608f, 1});
  EXPECT_LE(scene.gl().Pixel(corner.x, corner.y).DistanceTo(Blend(before, dim, 0.5f)), kTolerance)
      << "the desk behind the half-opaque backdrop";
}

}  // namespace
}  // namespace platform::testing
