// The desktop window's frame loop on SDL's offscreen driver: the player's Escape or the
// window's close button ends play at once, a run of N frames stops after N, and its last
// frame can be written as a PNG of the window's size. Sound goes to SDL's dummy device.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "platform/sdl/WindowPlayer.h"

namespace platform::sdl {
namespace {

// Key and window ids and the repeat flag stay zero from the braces; only the event type and the
// key symbol are filled in.
SDL_Event Escape() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  return e;
}

// A window event rather than SDL_QUIT, so it covers the path a click on the close button takes.
SDL_Event CloseButton() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  return e;
}

// Big-endian 32-bit field of a PNG's header chunk.
uint32_t HeaderField(const std::string& png, size_t at) {
  uint32_t v = 0;
  // The cast keeps a byte of 0x80 or more from sign-extending over the higher bits. Width 540 is
  // stored as 00 00 02 1C, read as 2 * 256 + 28. The caller makes sure that at + 4 bytes exist.
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
  return v;
}

class WindowPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads both driver hints when it starts the subsystem, so they must be set before a test
    // opens a player.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    engine.log().SetSink([](engine::LogLevel, std::string_view) {});  // no font here
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->tag = engine::Camera::kMainCameraTag;
    camera->AddComponent<engine::Camera>()->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    options.window.vsync = false;
    options.fixedStep = true;
  }

  // Plays until the player quits, pushing `quit` through SDL's queue before the play's frame
  // `at`; a safety limit stops a loop that would not quit.
  WindowPlayReport PlayUntil(SDL_Event quit, uint64_t at) {
    // With `at` 4 the limit is 104 frames: a loop that ignores the event still ends, and the test
    // fails on quitByPlayer instead of hanging.
    options.frames = at + 100;
    // The callback stays in `options` after this method returns, so it shares ownership of the
    // counter. The pointer also lets a lambda that is not mutable count.
    auto played = std::make_shared<uint64_t>(0);
    options.beforeFrame = [quit, at, played](engine::Engine&, uint64_t) {
      SDL_Event e = quit;
      // Counted from 1, and compared for equality, so the event is pushed once, on call number
      // `at`.
      if (++*played == at) SDL_PushEvent(&e);
    };
    WindowPlayer player(options);
    std::string error;
    // ASSERT_TRUE needs a void function; this one returns a report, so failures are recorded and
    // the run goes on.
    EXPECT_TRUE(player.Open(error)) << error;
    WindowPlayReport report;
    EXPECT_TRUE(player.Play(engine, report, error)) << error;
    return report;
  }

  engine::Engine engine;
  WindowPlayOptions options;
};

TEST_F(WindowPlayerTest, EscapeAndTheCloseButtonEndPlayBeforeTheNextFrame) {
  const struct {
    const char* name;
    SDL_Event quit;
  } cases[] = {{"Escape", Escape()}, {"close button", CloseButton()}};
  // Both cases play the same engine, each with a new player and a new counter from PlayUntil.
  for (const auto& c : cases) {
    WindowPlayReport report = PlayUntil(c.quit, 4);
    EXPECT_TRUE(report.quitByPlayer) << c.name;
    EXPECT_EQ(report.frames, 4u) << c.name << ": pushed before frame 4, taken before frame 5";
  }
}

TEST_F(WindowPlayerTest, ARunOfFramesStopsAfterThemAndWritesItsLastAsPng) {
  const std::string path = ::testing::TempDir() + "window_player_last_frame.png";
  // A picture left by an earlier run would otherwise satisfy the checks below.
  std::remove(path.c_str());
  options.frames = 5;
  options.screenshot = path;
  WindowPlayer player(options);
  std::string error;
  ASSERT_TRUE(player.Open(error)) << error;
  WindowPlayReport report;
  ASSERT_TRUE(player.Play(engine, report, error)) << error;
  EXPECT_EQ(report.frames, 5u);
  EXPECT_FALSE(report.quitByPlayer);
  EXPECT_FALSE(report.gl.empty());

  std::ifstream in(path, std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Signature 8, chunk length 4, chunk type 4, width 4 and height 4 make 24 bytes, hence the
  // fields at 16 and 20. Stopping here keeps those reads in range.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  int width = 0, height = 0;
  player.window().DrawableSize(width, height);
  EXPECT_EQ(HeaderField(png, 16), static_cast<uint32_t>(width));
  EXPECT_EQ(HeaderField(png, 20), static_cast<uint32_t>(height));
  EXPECT_EQ(width, 540);
  EXPECT_EQ(height, 960);
}

TEST_F(WindowPlayerTest, AScreenshotThatCannotBeWrittenIsAnError) {
  options.frames = 1;
  options.screenshot = "/nonexistent-folder/frame.png";
  WindowPlayer player(options);
  std::string error;
  ASSERT_TRUE(player.Open(error)) << error;
  WindowPlayReport report;
  EXPECT_FALSE(player.Play(engine, report, error));
  EXPECT_NE(error.find("/nonexistent-folder/frame.png"), std::string::npos) << error;
}

TEST_F(WindowPlayerTest, TheEngineSoundsOnTheAudioDeviceOnlyWhilePlayRuns) {
  options.frames = 3;
  engine::AudioMixer* during = nullptr;
  // Each frame overwrites `during`, so the value left is from the third call, by when the first
  // frame has been shown.
  options.beforeFrame = [&during](engine::Engine& e, uint64_t) { during = e.audio().output(); };
  WindowPlayer player(options);
  std::string error;
  ASSERT_TRUE(player.Open(error)) << error;
  EXPECT_EQ(engine.audio().output(), nullptr);
  WindowPlayReport report;
  ASSERT_TRUE(player.Play(engine, report, error)) << error;
  // Checked before the mixer, so a device that failed to open is reported by its own reason.
  ASSERT_EQ(player.soundProblem(), "") << "SDL's dummy audio device opens anywhere";
  EXPECT_NE(during, nullptr) << "the device opens once the first frame is shown";
  EXPECT_EQ(engine.audio().output(), nullptr) << "the game's clips may go once Play returns";
}

TEST_F(WindowPlayerTest, WithoutSoundNoAudioDeviceIsOpened) {
  options.frames = 2;
  options.sound = false;
  engine::AudioMixer* during = nullptr;
  options.beforeFrame = [&during](engine::Engine& e, uint64_t) { during = e.audio().output(); };
  WindowPlayer player(options);
  std::string error;
  ASSERT_TRUE(player.Open(error)) << error;
  WindowPlayReport report;
  ASSERT_TRUE(player.Play(engine, report, error)) << error;
  EXPECT_EQ(during, nullptr);
  // SDL's subsystem state belongs to the whole process, so this also needs players of earlier
  // tests to have shut audio down.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace platform::sdl
