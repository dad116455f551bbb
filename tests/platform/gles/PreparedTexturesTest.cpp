// The levels' textures made ready for the GPU on the loading thread, their pixels freed: the
// magazine is drawn from them exactly as from the pixels, and nothing of them stays on the CPU:
// what no frame draws yet goes up once the magazine is at rest.
#include "platform/gles/PreparedTextures.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/LevelManager.h"
#include "tests/platform/gles/SceneWindow.h"

namespace platform::testing {
namespace {

constexpr int kFrames = 30;  // start-up, the HUD sliding in
// What the renderer may keep of the levels' textures on the CPU at rest: the images of the
// pictures not drawn yet (those of the pages under the top one) and the masks' coverage.
constexpr size_t kCpuBudgetBytes = size_t{6} << 20;
// Once those have gone up too: the masks' coverage alone.
constexpr size_t kCoverageBytes = size_t{128} << 10;

std::vector<Rgb> Frame(SceneWindow& scene) {
  std::vector<Rgb> pixels;
  for (int y = 0; y < scene.gl().height(); ++y)
    for (int x = 0; x < scene.gl().width(); ++x)
      pixels.push_back(scene.gl().Pixel(static_cast<float>(x), static_cast<float>(y)));
  return pixels;
}

TEST(PreparedTexturesTest, TheMagazineDrawnFromTexturesMadeAheadIsTheSameAndKeepsNoPixels) {
  std::vector<Rgb> fromPixels, madeAhead;
  {
    SceneWindow scene;
    ASSERT_TRUE(scene.ready()) << scene.error();
    scene.Frames(kFrames);
    fromPixels = Frame(scene);
  }
  SceneWindow scene(sdl::WindowOptions::Context::Automatic, true);
  ASSERT_TRUE(scene.ready()) << scene.error();
  scene.Frames(kFrames);
  madeAhead = Frame(scene);
  ASSERT_EQ(madeAhead.size(), fromPixels.size());
  int differing = 0;
  for (size_t i = 0; i < madeAhead.size(); ++i)
    differing += madeAhead[i].DistanceTo(fromPixels[i]) > 0;
  EXPECT_EQ(differing, 0);

  const game::Page& page = game::LevelManager::instance->levels[0]->pages[0];
  EXPECT_TRUE(page.pageTexture->pixels().empty());
  EXPECT_TRUE(page.pageAlpha->pixels().empty());
  EXPECT_TRUE(page.stickers[0].sticker->pixels().empty());
  EXPECT_EQ(page.pageTexture->width(), 512);
  EXPECT_LE(scene.gl().renderer().lastFrame().textureBytesOnCpu, kCpuBudgetBytes);
  EXPECT_EQ(scene.gl().renderer().TakeError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(PreparedTexturesTest, AtRestThePicturesNoFrameDrewYetGoUpAndLeaveNothingOnTheCpu) {
  SceneWindow scene(sdl::WindowOptions::Context::Automatic, true);
  ASSERT_TRUE(scene.ready()) << scene.error();
  gles::GlesRenderer& renderer = scene.gl().renderer();
  renderer.SetRedraw(gles::Redraw::Damage);
  scene.Frames(1);
  const int firstUploads = renderer.lastFrame().textureUploads;
  EXPECT_GT(renderer.lastFrame().textureBytesOnCpu, kCpuBudgetBytes / 4);
  scene.Frames(kFrames);
  EXPECT_FALSE(renderer.lastFrame().drawn);
  EXPECT_GT(renderer.lastFrame().textureUploads, firstUploads);
  EXPECT_LE(renderer.lastFrame().textureBytesOnCpu, kCoverageBytes);
  EXPECT_EQ(renderer.TakeError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace platform::testing
