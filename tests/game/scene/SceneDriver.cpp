/*
 * Runs the bundled main scene without a screen, for tests that play it by touch. The constructor
 * loads the content and hooks up the recorders before the scene starts; after that, time moves
 * only when a method steps the engine through Frames. Touches are queued first and take effect in
 * the step that follows.
 */
#include "tests/game/scene/SceneDriver.h"

#include <gtest/gtest.h>

#include <variant>

#include "engine/input/TouchService.h"
#include "engine/render/Camera.h"
#include "game/core/GameSounds.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelManager.h"
#include "game/scene/MainSceneStart.h"
#include "platform/headless/TouchScriptPlayer.h"

namespace game::testing {

SceneDriver::SceneDriver(bool tutorialsDone) {
  engine::TextureCache textures;
  LevelCatalog catalog = LevelLoader(BundledAssetsFolder(), textures).LoadCatalog();
  EXPECT_TRUE(catalog.ok());
  SoundsLoad sounds = LoadGameSounds(BundledAssetsFolder());
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(sounds.problems.empty()) << sounds.problems.front();
  engine_.audio().RecordStarts(true);
  engine_.log().SetSink([this](engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Info) errors.emplace_back(line);
  });
  // Set before the scene starts, so that events sent during the start, such as the first level's,
  // are recorded too.
  engine_.store().outbox().SetListener([this](const engine::OutboxEvent& e) {
    events.push_back({e.frame, e.service, e.name, e.fields});
  });
  // The game's statics outlive scenes, as they do in play: each test starts from launch values.
  StartMainScene(engine_, MakeGameContent(std::move(catalog), std::move(sounds.sounds)),
                 {.tutorialsDone = tutorialsDone});
}

// Both callbacks hold this, so they are unhooked before the members they write to go away.
SceneDriver::~SceneDriver() {
  engine_.store().outbox().SetListener(nullptr);
  engine_.log().SetSink(nullptr);
}

void SceneDriver::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_.Step(engine::Engine::kFixedStep);
}

void SceneDriver::Tap(engine::Vector2 screen) {
  engine::TouchService& touches = engine_.touches();
  touches.PushPointer(engine::PointerPhase::Down, 0, screen);
  Frames(1);
  touches.PushPointer(engine::PointerPhase::Up, 0, screen);
  Frames(1);
}

// Takes frames + 2 steps: press, moves, release. From x 900 to 150 in 4 moves, the pointer passes
// 712.5, 525 and 337.5 before reaching 150.
void SceneDriver::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
  engine::TouchService& touches = engine_.touches();
  touches.PushPointer(engine::PointerPhase::Down, 0, from);
  Frames(1);
  for (int i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    touches.PushPointer(engine::PointerPhase::Move, 0, from + (to - from) * t);
    Frames(1);
  }
  touches.PushPointer(engine::PointerPhase::Up, 0, to);
  Frames(1);
}

void SceneDriver::Play(const std::string& file, uint64_t lastFrame) {
  auto parsed = platform::LoadTouchScript(file);
  if (auto* error = std::get_if<platform::TouchScriptError>(&parsed)) {
    ADD_FAILURE() << error->message;
    return;
  }
  // A script played on in a later call goes on from the frame it stopped at.
  platform::TouchScript commands = std::get<platform::TouchScript>(std::move(parsed));
  // After a call that stopped at frame 160, commands up to 160 are dropped and feeding resumes
  // with 161.
  std::erase_if(commands.commands,
                [this](const platform::TouchCommand& c) { return c.frame <= frame(); });
  platform::TouchScriptPlayer touches(std::move(commands));
  while (frame() < lastFrame) {
    touches.Feed(engine_.touches(), frame() + 1);
    Frames(1);
  }
}

std::vector<std::string> SceneDriver::Sounds() {
  std::vector<std::string> sounds;
  for (const engine::StartedSound& s : engine_.audio().started())
    sounds.push_back(std::to_string(s.frame) + " " + s.clip);
  return sounds;
}

// Valid for where the picture is now; ask again after it or its page moves.
engine::Vector2 SceneDriver::ScreenOf(engine::Transform& picture) const {
  engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(picture.position());
  return {screen.x, screen.y};
}

engine::Transform& SceneDriver::Page(int index) const {
  return *LevelManager::instance->pagesParent->GetChild(index);
}

}  // namespace game::testing
