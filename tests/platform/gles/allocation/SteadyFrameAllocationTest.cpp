// A steady frame allocates nothing: the magazine at rest, stepped with the renderer tracking
// what changed (every frame skipped) and drawn whole every frame, counted by the global
// operator new that bench/AllocationCounter.h puts in place for the whole test program.
#include <gtest/gtest.h>

#include "bench/AllocationCounter.h"
#include "tests/platform/gles/SceneWindow.h"

namespace platform::testing {
namespace {

constexpr int kSettleFrames = 120;  // start-up, the HUD sliding in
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

}  // namespace
}  // namespace platform::testing
