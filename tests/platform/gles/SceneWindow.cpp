#include "tests/platform/gles/SceneWindow.h"

#include <gtest/gtest.h>

#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelManager.h"
#include "game/scene/MainSceneStart.h"
#include "platform/gles/PreparedTextures.h"

namespace platform::testing {

SceneWindow::SceneWindow(sdl::WindowOptions::Context context, bool texturesMadeAhead, int width,
                         int height)
    : gl_(width, height, context) {
  engine::TextureCache textures;
  game::LevelCatalog catalog =
      game::LevelLoader(game::BundledAssetsFolder(), textures).LoadCatalog();
  EXPECT_TRUE(catalog.ok());
  if (texturesMadeAhead && gl_.ready()) {
    gles::PreparedTextures prepared;
    EXPECT_GT(prepared.Prepare(textures), 0);
    gl_.renderer().Adopt(std::move(prepared));
  }
  engine_.log().SetSink([](engine::LogLevel, std::string_view) {});  // the HUD's value lines
  // The game's statics outlive scenes, as in play: each test starts from launch values.
  game::StartMainScene(engine_, game::MakeGameContent(std::move(catalog)), {.tutorialsDone = true});
  engine_.screen() = {gl_.width(), gl_.height()};
  if (gl_.ready()) engine_.SetRenderer(&gl_.renderer());
}

SceneWindow::~SceneWindow() {
  engine_.SetRenderer(nullptr);
}

void SceneWindow::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_.Step(engine::Engine::kFixedStep);
  gl_.ReadFrame();
}

void SceneWindow::Tap(engine::Vector2 screen) {
  engine_.touches().PushPointer(engine::PointerPhase::Down, 0, screen);
  Frames(2);
  engine_.touches().PushPointer(engine::PointerPhase::Up, 0, screen);
  Frames(1);
}

engine::Vector2 SceneWindow::ScreenOf(engine::Vector3 world) const {
  engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

engine::Transform& SceneWindow::Page(int index) const {
  return *game::LevelManager::instance->pagesParent->GetChild(index);
}

}  // namespace platform::testing
