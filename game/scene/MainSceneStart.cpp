/*
 * Gathers levels, sounds and painted art behind shared pointers, then registers a builder that
 * hands this same content to BuildMainScene on each load of the scene.
 */
#include "game/scene/MainSceneStart.h"

#include <cassert>
#include <memory>
#include <utility>

#include "engine/main/Engine.h"
#include "game/core/GameStatics.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/tutorial/GameTutorial.h"

namespace game {

GameContent MakeGameContent(LevelCatalog catalog, GameSounds sounds) {
  GameContent content;
  content.sounds = std::make_shared<GameSounds>(std::move(sounds));
  content.art = PaintSceneArt();
  for (LoadedLevel& loaded : catalog.levels)
    content.levels.push_back(std::make_shared<Level>(std::move(loaded.level)));
  return content;
}

void StartMainScene(engine::Engine& engine, GameContent content, const MainSceneStart& options) {
  assert(&engine::Engine::Current() == &engine && "the scene is built on the current engine");
  // Runs before the writes below, so the reset cannot undo the chosen start level.
  ResetGameStatics();
  if (options.tutorialsDone) {
    SaveManager::SaveTutorialState(GameTutorial::kFirstTutorial, true);
    SaveManager::SaveTutorialState(GameTutorial::kSecondTutorial, true);
  }
  LevelManager::startLevel = options.level;
  // The lambda owns the content, so the levels, sounds and pictures outlive this call and later
  // loads reuse them.
  engine.RegisterScene(kMainSceneIndex, [content = std::move(content)](engine::Scene& scene) {
    BuildMainScene(scene, content);
  });
  engine.LoadSceneNow(kMainSceneIndex);
}

}  // namespace game
