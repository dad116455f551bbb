// The levels' textures made ready for the GPU on the loading thread, their pixels freed: the
// magazine is drawn from them exactly as from the pixels, and nothing of them stays on the CPU:
// what the first frame does not draw goes up with it.
#include "platform/gles/PreparedTextures.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/LevelManager.h"
#include "tests/platform/gles/SceneWindow.h"

namespace platform::testing {
namespace {

constexpr int kFrames = 30;  // start-up, the HUD sliding in
// What the renderer keeps of the levels' textures on the CPU: the masks' coverage for the
// shadows, a small copy of each.
constexpr size_t kCoverageBytes = size_t{128} << 10;

std::vector<Rgb> Frame(SceneWindow& scene) {
  std::vector<Rgb> pixels;
  for (int y = 0; y < scene.gl().height(); ++y)
    for (int x = 0; x < scene.gl().width(); ++x)
      pixels.push_back(scene.gl().Pixel(static_cast<float>(x), static_cast<float>(y)));
  return pixels;
}

// Pixels of `a` and `b` further apart than `tolerance` in a channel.
int Differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b, int tolerance) {
  int differing = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    differing += a[i].DistanceTo(b[i]) > tolerance;
  return differing +
         static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

// The first frame is exactly the same. Made ahead, the first frame also sends up the pictures
// it does not draw, so what later frames upload (the HUD's pictures sliding in) lies elsewhere
// in the atlas, where a texel read may round a step of 1/255 apart.
TEST(PreparedTexturesTest, TheMagazineDrawnFromTexturesMadeAheadIsTheSameAndKeepsNoPixels) {
  std::vector<Rgb> firstFromPixels, fromPixels;
  {
    SceneWindow scene;
    ASSERT_TRUE(scene.ready()) << scene.error();
    scene.Frames(1);
    firstFromPixels = Frame(scene);
    scene.Frames(kFrames - 1);
    fromPixels = Frame(scene);
  }
  SceneWindow scene(sdl::WindowOptions::Context::Automatic, true);
  ASSERT_TRUE(scene.ready()) << scene.error();
  scene.Frames(1);
  EXPECT_EQ(Differing(Frame(scene), firstFromPixels, 0), 0);
  scene.Frames(kFrames - 1);
  EXPECT_EQ(Differing(Frame(scene), fromPixels, 1), 0);

  const game::Page& page = game::LevelManager::instance->levels[0]->pages[0];
  EXPECT_TRUE(page.pageTexture->pixels().empty());
  EXPECT_TRUE(page.pageAlpha->pixels().empty());
  EXPECT_TRUE(page.stickers[0].sticker->pixels().empty());
  EXPECT_EQ(page.pageTexture->width(), 512);
  EXPECT_LE(scene.gl().renderer().lastFrame().textureBytesOnCpu, kCoverageBytes);
  EXPECT_EQ(scene.gl().renderer().TakeError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(PreparedTexturesTest, ThePicturesTheFirstFrameDoesNotDrawGoUpWithIt) {
  SceneWindow scene(sdl::WindowOptions::Context::Automatic, true);
  ASSERT_TRUE(scene.ready()) << scene.error();
  scene.Frames(1);
  const gles::FrameStats& first = scene.gl().renderer().lastFrame();
  EXPECT_EQ(first.imagesAhead, 0);
  EXPECT_LE(first.textureBytesOnCpu, kCoverageBytes);
}

}  // namespace
}  // namespace platform::testing
