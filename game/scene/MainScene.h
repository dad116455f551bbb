// The main scene, built in code: what an editor's scene file would hold. The managers, the
// camera, the magazine's page and picture templates, the scrapbook, the tutorial, the HUD
// canvas with its icon template and progress bar, and the fade window, wired together.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Scene.h"
#include "game/core/GameSounds.h"
#include "game/core/Level.h"
#include "game/core/SceneIndex.h"
#include "game/scene/SceneArt.h"

namespace game {

// What the scene is built from: the levels in play order, the sound effects and the pictures
// painted in code, shared by every load of the scene (MakeGameContent paints the pictures). A
// sound that did not load is null and plays nothing. The sounds are shared too, so that sounds
// that arrive later (the browser fetches them after the first frame) are there for every
// later load as well.
struct GameContent {
  std::vector<std::shared_ptr<Level>> levels;
  std::shared_ptr<GameSounds> sounds = std::make_shared<GameSounds>();
  std::shared_ptr<const SceneArt> art;
};

void BuildMainScene(engine::Scene& scene, const GameContent& content);

}  // namespace game
