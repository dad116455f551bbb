// Drawing only what changed looks the same as drawing every frame whole: each scene, played in
// the window by its touch script, once with frames that changed nothing skipped and the rest
// drawn only inside their damage, once with every frame drawn whole; every frame's pixels must
// be the same. The scenes: the first level from the first frame to the next level
// (tests/touches/level1.txt), the first run's tutorial through both levels
// (tests/touches/tutorial.txt), and the colour-pick page's tearing (tests/touches/colour-pick.txt).
// A small window keeps it cheap: the scenes fit any screen. It runs in SDL's offscreen window,
// and (CMakeLists.txt) in an X11 window under Xvfb by GLX and by EGL.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Fingerprint.h"
#include "engine/ui/Canvas.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/scene/ColourPickScene.h"
#include "game/scene/MainSceneStart.h"
#include "platform/headless/TouchScript.h"
#include "platform/headless/TouchScriptPlayer.h"
#include "platform/sdl/WindowPlayer.h"

#ifndef SCRAPBOOK_SOURCE_DIR
#error "SCRAPBOOK_SOURCE_DIR names the source tree, where tests/touches/level1.txt is"
#endif

namespace platform::testing {
namespace {

constexpr int kWidth = 270, kHeight = 480;

enum class Scene { LevelOne, Tutorial, ColourPick };

struct Case {
  const char* name;  // of the test

  Scene scene;
  const char* script;  // in tests/touches/
  uint64_t frames;
};
const Case kCases[] = {
    {"LevelOne", Scene::LevelOne, "level1.txt", 1160},  // next is pressed at 1100
    {"TheTutorial", Scene::Tutorial, "tutorial.txt", 1800},
    {"TheColourPickPage", Scene::ColourPick, "colour-pick.txt", 400},
};

struct Played {
  std::vector<uint64_t> frames;  // a fingerprint of each frame's pixels
  sdl::WindowPlayReport report;
};

TouchScript Scaled(TouchScript script, engine::ScreenSize screen) {
  for (TouchCommand& command : script.commands) {
    command.x *= static_cast<float>(screen.width) / engine::Canvas::kReferenceResolution.x;
    command.y *= static_cast<float>(screen.height) / engine::Canvas::kReferenceResolution.y;
  }
  return script;
}

void Start(engine::Engine& engine, Scene scene) {
  engine::TextureCache textures;
  if (scene == Scene::ColourPick) {
    game::ColourPickLoad load = game::LoadColourPickContent(game::BundledAssetsFolder(), textures);
    ASSERT_TRUE(load.content);
    game::StartColourPickScene(engine, std::move(*load.content));
    return;
  }
  game::LevelCatalog catalog =
      game::LevelLoader(game::BundledAssetsFolder(), textures).LoadCatalog();
  EXPECT_TRUE(catalog.ok());
  game::StartMainScene(engine, game::MakeGameContent(std::move(catalog)),
                       {.tutorialsDone = scene != Scene::Tutorial});
}

Played Play(const Case& c, bool redrawAll) {
  Played played;
  auto loaded = LoadTouchScript(std::string(SCRAPBOOK_SOURCE_DIR "/tests/touches/") + c.script);
  if (auto* error = std::get_if<TouchScriptError>(&loaded)) {
    ADD_FAILURE() << error->message;
    return played;
  }
  engine::Engine engine;
  engine.log().SetSink([](engine::LogLevel, std::string_view) {});
  Start(engine, c.scene);

  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  sdl::WindowPlayOptions options;
  options.window.width = kWidth;
  options.window.height = kHeight;
  options.window.vsync = false;
  options.fontFile = (game::BundledAssetsFolder() / "fonts" / "DejaVuSans-Bold.ttf").string();
  options.frames = c.frames;
  options.fixedStep = true;
  options.sound = false;
  options.redrawAll = redrawAll;
  std::optional<TouchScriptPlayer> touches;
  options.beforeFrame = [&](engine::Engine& e, uint64_t frame) {
    if (!touches) touches.emplace(Scaled(std::get<TouchScript>(loaded), e.screen()));
    touches->Feed(e.touches(), frame);
  };
  // After each frame is shown the back buffer holds what the window shows.
  sdl::WindowPlayer* player = nullptr;
  std::vector<uint8_t> pixels;
  options.afterFrame = [&](engine::Engine& e, const sdl::FrameReport&) {
    player->renderer().ReadPixels(e.screen().width, e.screen().height, pixels);
    engine::Fingerprint f;
    f.AddText({reinterpret_cast<const char*>(pixels.data()), pixels.size()});
    played.frames.push_back(f.value());
  };
  sdl::WindowPlayer window(options);
  player = &window;
  std::string error;
  if (!window.Open(error)) {
    ADD_FAILURE() << "no window: " << error;
    return played;
  }
  EXPECT_TRUE(window.Play(engine, played.report, error)) << error;
  return played;
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class DrawOnlyWhatChangedTest : public ::testing::TestWithParam<Case> {};

TEST_P(DrawOnlyWhatChangedTest, EveryFrameLooksTheSameAsDrawnWhole) {
  const Case& c = GetParam();
  const Played tracked = Play(c, false);
  const Played whole = Play(c, true);
  ASSERT_EQ(tracked.frames.size(), c.frames);
  ASSERT_EQ(whole.frames.size(), c.frames);
  EXPECT_TRUE(tracked.report.keepsBackBuffer) << "every window here keeps its back buffer";
  // Else the comparison shows nothing: each scene has frames of every kind.
  EXPECT_GT(tracked.report.framesSkipped, c.frames / 10);
  EXPECT_GT(tracked.report.framesPart, c.frames / 10);
  EXPECT_GT(tracked.report.framesWhole, 0u);
  EXPECT_EQ(whole.report.framesWhole, c.frames);
  std::vector<uint64_t> differing;
  for (size_t i = 0; i < c.frames; ++i)
    if (tracked.frames[i] != whole.frames[i]) differing.push_back(i + 1);
  EXPECT_TRUE(differing.empty()) << differing.size() << " frames differ, the first frame "
                                 << (differing.empty() ? 0 : differing.front());
}

INSTANTIATE_TEST_SUITE_P(Scenes, DrawOnlyWhatChangedTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
}  // namespace platform::testing
