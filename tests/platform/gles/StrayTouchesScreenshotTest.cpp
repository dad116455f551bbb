// What the window draws after touches a real player makes off the tested path, played from the
// touch scripts of tests/touches/ and docs/: the scrapbook phase must show the book and the
// tray, not a screen covered by the fade window, and a fade must cover the whole screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/ui/FadeWindow.h"
#include "tests/platform/gles/SceneWindow.h"

namespace platform::testing {
namespace {

constexpr bool kFirstRun = false;  // SceneWindow's tutorialsDone
constexpr int kWhite = 4;          // per channel, from 255

std::string Touches(const char* name) {
  return (std::filesystem::path(SCRAPBOOK_SOURCE_DIR) / "tests" / "touches" / name).string();
}

// The share of the screen, sampled every 10 pixels, drawn white.
float WhiteShare(OffscreenGl& gl) {
  int white = 0, samples = 0;
  for (int y = 5; y < gl.height(); y += 10)
    for (int x = 5; x < gl.width(); x += 10, ++samples)
      white += gl.Pixel(static_cast<float>(x), static_cast<float>(y)).DistanceTo({255, 255, 255}) <=
               kWhite;
  return static_cast<float>(white) / static_cast<float>(samples);
}

// A first run whose last hinted picture is reached by swiping back, or cut by a sloppy tap,
// then a left swipe on the book: the scrapbook's tutorial shows its texts and its drag hand
// over the book, drawn as the book and the desk, from the swipe to the hand.
TEST(StrayTouchesScreenshotTest, TheScrapbookAfterTheLastHintIsNotCoveredWhite) {
  for (const char* script : {"last-hint-reached-back.txt", "sloppy-last-tap.txt"}) {
    SCOPED_TRACE(script);
    SceneWindow scene(sdl::WindowOptions::Context::Automatic, false, kFirstRun);
    ASSERT_TRUE(scene.ready()) << scene.error();
    for (uint64_t frame : {1420, 1600}) {
      scene.Play(Touches(script), frame);
      ASSERT_TRUE(game::GameManager::instance->scrapManager->gameObject()->activeSelf());
      EXPECT_LT(WhiteShare(scene.gl()), 0.05f) << "frame " << frame;
    }
  }
}

// The share of the screen, sampled every 10 pixels, drawn black.
float BlackShare(OffscreenGl& gl) {
  int black = 0, samples = 0;
  for (int y = 5; y < gl.height(); y += 10)
    for (int x = 5; x < gl.width(); x += 10, ++samples)
      black += gl.Pixel(static_cast<float>(x), static_cast<float>(y)).DistanceTo({0, 0, 0}) <= 2;
  return static_cast<float>(black) / static_cast<float>(samples);
}

// Next on the score window fades to the next level: while the fade covers the screen, it
// covers the score window, its confetti and its coins too.
TEST(StrayTouchesScreenshotTest, TheFadeAfterNextCoversTheScoreWindowToo) {
  SceneWindow scene;
  ASSERT_TRUE(scene.ready()) << scene.error();
  const std::string level1 =
      (std::filesystem::path(SCRAPBOOK_SOURCE_DIR) / "tests" / "touches" / "level1.txt").string();
  for (uint64_t frame : {1128, 1134}) {
    scene.Play(level1, frame);
    ASSERT_EQ(game::UIManager::instance->fadeWindow->cover, 1) << "frame " << frame;
    EXPECT_GT(BlackShare(scene.gl()), 0.99f) << "frame " << frame;
  }
}

}  // namespace
}  // namespace platform::testing
