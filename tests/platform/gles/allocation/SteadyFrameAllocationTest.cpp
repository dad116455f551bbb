// A steady frame allocates nothing, drawn by the GL renderer as the window draws it: the
// magazine at rest (every frame skipped, and drawn whole every frame), a finger dragging a
// page, a cut-out flying into its icon and a sticker dragged over the open scrapbook. Counted
// by the global operator new that bench/AllocationCounter.h puts in place for the whole test
// program, as it does for the benchmarks.
#include <gtest/gtest.h>

#include <functional>

#include "bench/AllocationCounter.h"
#include "engine/input/TouchService.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/CutOutFlight.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "tests/platform/gles/SceneWindow.h"

namespace platform::testing {
namespace {

using engine::PointerPhase;
using engine::Vector2;

constexpr int kSettleFrames = 120;  // start-up, the HUD sliding in
constexpr int kWarmFrames = 20;     // the moment's first frames, which size its buffers
constexpr int kCounted = 60;

TEST(SteadyFrameAllocationTest, TheMagazineAtRestAllocatesNothingSkippedOrDrawn) {
  SceneWindow scene;
  ASSERT_TRUE(scene.ready()) << scene.error();
  gles::GlesRenderer& renderer = scene.gl().renderer();
  const struct {
    const char* name;
    gles::Redraw redraw;
    bool drawn;
  } cases[] = {{"tracked", gles::Redraw::Damage, false},
               {"drawn whole", gles::Redraw::Always, true}};
  scene.Frames(kSettleFrames);
  for (const auto& c : cases) {
    renderer.SetRedraw(c.redraw);
    scene.Frames(2);  // the first drawn whole, the second as the case draws
    const long long before = bench::AllocationCount();
    for (int i = 0; i < kCounted; ++i) {
      scene.engine().Step(engine::Engine::kFixedStep);
      EXPECT_EQ(renderer.lastFrame().drawn, c.drawn) << c.name << ", frame " << i;
    }
    EXPECT_EQ(bench::AllocationCount() - before, 0) << c.name;
  }
}

// A moment of play: how it begins, and what each of its frames does before it is stepped.
struct Moment {
  const char* id;  // the test's name
  const char* name;
  std::function<void(SceneWindow&)> begin;
  std::function<void(SceneWindow&, int frame)> eachFrame;
};

void PrintTo(const Moment& moment, std::ostream* out) {
  *out << moment.name;
}

Vector2 OnScreen(SceneWindow& scene, float across, float up) {
  const engine::ScreenSize& screen = scene.engine().screen();
  return {across * static_cast<float>(screen.width), up * static_cast<float>(screen.height)};
}

void Press(SceneWindow& scene, PointerPhase phase, Vector2 at) {
  scene.engine().touches().PushPointer(phase, 0, at);
}

// A finger held on the page, sliding back and forth: every frame moves the page and disarms
// its pictures again.
Moment DraggingAPage() {
  return {"DraggingAPage", "dragging a page",
          [](SceneWindow& scene) {
            scene.Frames(kSettleFrames);
            Press(scene, PointerPhase::Down, OnScreen(scene, 0.83f, 0.36f));
          },
          [](SceneWindow& scene, int frame) {
            const float across = frame % 2 == 0 ? 0.65f : 0.83f;
            Press(scene, PointerPhase::Move, OnScreen(scene, across, 0.36f));
          }};
}

// A cut-out on its way into its icon, the flight made to last the whole count.
Moment ACutOutFlying() {
  return {"ACutOutFlying", "a cut-out flying",
          [](SceneWindow& scene) {
            scene.Frames(kSettleFrames);
            for (const auto& flight : game::UIManager::instance->gameplayWindow->flights)
              flight->flightTime = 1e6f;
            engine::Transform& page = scene.Page(0);
            for (int i = 0; i < page.childCount(); ++i) {
              engine::Transform& picture = *page.GetChild(i);
              if (!picture.GetComponent<game::StickerBehaviour>()->armed()) continue;
              scene.Tap(scene.ScreenOf(picture.position()));
              break;
            }
            scene.Frames(50);  // the peel (0.6 s) and the card's departure
            ASSERT_TRUE(game::UIManager::instance->gameplayWindow->flights[0]->flying());
          },
          [](SceneWindow&, int) {}};
}

// A finger holding the first tray sticker, sliding back and forth over the open book.
Moment DraggingAStickerOverTheBook() {
  return {"DraggingAStickerOverTheBook", "dragging a sticker over the book",
          [](SceneWindow& scene) {
            scene.Frames(kSettleFrames);
            scene.OpenTheBook();
            game::ScrapbookManager& book = *game::GameManager::instance->scrapManager;
            ASSERT_GT(book.stickerParent->childCount(), 0);
            Press(scene, PointerPhase::Down,
                  scene.ScreenOf(book.stickerParent->GetChild(0)->position()));
          },
          [](SceneWindow& scene, int frame) {
            const float across = frame % 2 == 0 ? 0.6f : 0.75f;
            Press(scene, PointerPhase::Move, OnScreen(scene, across, 0.62f));
          }};
}

class MomentTest : public ::testing::TestWithParam<Moment> {};

TEST_P(MomentTest, EveryFrameOfItAllocatesNothing) {
  const Moment& moment = GetParam();
  SceneWindow scene;
  ASSERT_TRUE(scene.ready()) << scene.error();
  moment.begin(scene);
  if (HasFatalFailure()) return;
  engine::Engine& engine = scene.engine();
  for (int i = 0; i < kWarmFrames; ++i) {
    moment.eachFrame(scene, i);
    engine.Step(engine::Engine::kFixedStep);
  }
  const long long before = bench::AllocationCount();
  for (int i = 0; i < kCounted; ++i) {
    moment.eachFrame(scene, i);
    engine.Step(engine::Engine::kFixedStep);
  }
  EXPECT_EQ(bench::AllocationCount() - before, 0) << moment.name;
  EXPECT_TRUE(scene.gl().renderer().lastFrame().drawn) << moment.name << ": nothing moved";
}

INSTANTIATE_TEST_SUITE_P(Play, MomentTest,
                         ::testing::Values(DraggingAPage(), ACutOutFlying(),
                                           DraggingAStickerOverTheBook()),
                         [](const ::testing::TestParamInfo<Moment>& test) {
                           return std::string(test.param.id);
                         });

}  // namespace
}  // namespace platform::testing
