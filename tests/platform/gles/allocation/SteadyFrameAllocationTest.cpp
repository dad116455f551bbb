// A steady frame allocates nothing: the magazine at rest, stepped with the renderer tracking
// what changed (every frame skipped) and drawn whole every frame, counted by the global
// operator new this file puts in place for the whole test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/platform/gles/SceneWindow.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// GCC cannot see that the replaced operator new above is malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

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
    const long long before = allocations.load();
    for (int i = 0; i < kCounted; ++i) {
      scene.engine().Step(engine::Engine::kFixedStep);
      EXPECT_EQ(renderer.lastFrame().drawn, c.drawn) << c.name << ", frame " << i;
    }
    EXPECT_EQ(allocations.load() - before, 0) << c.name;
  }
}

}  // namespace
}  // namespace platform::testing
