/*
 * Builds the game's main scene around an offscreen GL window and steps it for tests, reading
 * pixels back only after the last frame of a batch. The constructor loads the catalog, optionally
 * hands prepared textures to the renderer, starts the scene and only then attaches the renderer.
 * Played scripts, taps and opening the book all advance the same engine clock, so each call goes
 * on from where the last one stopped.
 */
#include "tests/platform/gles/SceneWindow.h"

#include <gtest/gtest.h>

#include <variant>

#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelManager.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scene/MainSceneStart.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "platform/gles/PreparedTextures.h"
#include "platform/headless/TouchScriptPlayer.h"

namespace platform::testing {

SceneWindow::SceneWindow(sdl::WindowOptions::Context context, bool texturesMadeAhead,
                         bool tutorialsDone, int width, int height)
    : gl_(width, height, context) {
  engine::TextureCache textures;
  game::LevelCatalog catalog =
      game::LevelLoader(game::BundledAssetsFolder(), textures).LoadCatalog();
  EXPECT_TRUE(catalog.ok());
  // Without a GL context this is skipped and no renderer is attached, so construction still
  // finishes and the caller can report error().
  if (texturesMadeAhead && gl_.ready()) {
    gles::PreparedTextures prepared;
    EXPECT_GT(prepared.Prepare(textures), 0);
    gl_.renderer().Adopt(std::move(prepared));
  }
  engine_.log().SetSink([](engine::LogLevel, std::string_view) {});  // the HUD's value lines
  // The game's statics outlive scenes, as in play: each test starts from launch values.
  game::StartMainScene(engine_, game::MakeGameContent(std::move(catalog)),
                       {.tutorialsDone = tutorialsDone});
  engine_.screen() = {gl_.width(), gl_.height()};
  if (gl_.ready()) engine_.SetRenderer(&gl_.renderer());
}

SceneWindow::~SceneWindow() {
  // Members are destroyed in reverse order, the engine before gl_, so the scene is torn down with
  // no renderer attached.
  engine_.SetRenderer(nullptr);
}

void SceneWindow::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_.Step(engine::Engine::kFixedStep);
  gl_.ReadFrame();
}

void SceneWindow::Play(const std::string& file, uint64_t lastFrame) {
  auto parsed = LoadTouchScript(file);
  if (auto* error = std::get_if<TouchScriptError>(&parsed)) {
    ADD_FAILURE() << error->message;
    return;
  }
  // A script played on in a later call goes on from the frame it stopped at.
  TouchScript commands = std::get<TouchScript>(std::move(parsed));
  std::erase_if(commands.commands,
                [this](const TouchCommand& c) { return c.frame <= engine_.clock().frameCount; });
  // Both axes use the width's ratio: in a 540 wide window it is 540 / 1080 = 0.5, and (400, 1000)
  // becomes (200, 500).
  const float scale = static_cast<float>(gl_.width()) / engine::Canvas::kReferenceResolution.x;
  for (TouchCommand& command : commands.commands) {
    command.x *= scale;
    command.y *= scale;
  }
  TouchScriptPlayer touches(std::move(commands));
  engine_.SetRenderer(nullptr);  // what is not looked at is not drawn
  // Stops one frame short, leaving lastFrame to be drawn: from frame 30 with lastFrame 33, frames
  // 31 and 32 run here and 33 below. If lastFrame has already passed, one frame is still stepped.
  while (engine_.clock().frameCount + 1 < lastFrame) {
    touches.Feed(engine_.touches(), engine_.clock().frameCount + 1);
    engine_.Step(engine::Engine::kFixedStep);
  }
  if (gl_.ready()) engine_.SetRenderer(&gl_.renderer());
  touches.Feed(engine_.touches(), lastFrame);
  Frames(1);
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

void SceneWindow::OpenTheBook() {
  constexpr int kOpenFrames = 40 + 121;  // the camera's move, then 1.5 s and the cover's turn
  engine::Transform& page = Page(0);
  // Needs at least three children on the first page, each with a StickerBehaviour, as neither is
  // checked. Entries are appended to whatever was already selected.
  for (int j = 0; j < 3; ++j) {
    engine::Transform& picture = *page.GetChild(j);
    game::LevelManager::selectedStickers.push_back(
        {picture.GetComponent<game::StickerBehaviour>()->stickerId, picture.lossyScale()});
  }
  game::GameManager::instance->scrapManager->gameObject()->SetActive(true);
  engine::Camera::main()->GetComponent<engine::Animator>()->SetBool("FocusScrapbook", true);
  Frames(kOpenFrames);
}

engine::Transform& SceneWindow::Page(int index) const {
  return *game::LevelManager::instance->pagesParent->GetChild(index);
}

}  // namespace platform::testing
