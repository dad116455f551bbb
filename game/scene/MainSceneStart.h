// Starting the main scene on an engine: the one recipe the app, the scene tests, the window
// tests and the benchmarks share. Load a level catalogue (LevelLoader), make the game content
// from it, then StartMainScene:
//
//   engine::TextureCache textures;
//   game::LevelCatalog catalog = game::LevelLoader(folder, textures).LoadCatalog();
//   game::StartMainScene(engine, game::MakeGameContent(std::move(catalog)),
//                        {.tutorialsDone = true});
//
// Whatever must see the scene's first Awake (a log sink, an outbox listener, the save store)
// is set on the engine before the call; the screen size and the renderer may come after.
#pragma once

#include "game/core/LevelLoader.h"
#include "game/scene/MainScene.h"

namespace engine {
class Engine;
}

namespace game {

struct MainSceneStart {
  // Store both tutorial flags first, as a player who finished the tutorials has them: the
  // gates (taps, swipes, drags) open at start-up and no hint is shown.
  bool tutorialsDone = false;
  // The level to start at, from 0 (an author's --level): the magazine is built from the first
  // level, as at launch, then the game goes on to this one as it goes from level to level.
  int level = 0;
};

// The levels of a catalogue, in play order, as the scene is built from them, the sounds
// (LoadGameSounds; none: a silent game) and the scene's painted pictures (PaintSceneArt, about
// 20 ms: made where the content is, on a loading thread if there is one). The problems of the
// levels and the sounds are the caller's to report; a refused level is simply not in it, and a
// sound that did not load plays nothing.
GameContent MakeGameContent(LevelCatalog catalog, GameSounds sounds = {});

// Puts the game's statics back to their launch values (ResetGameStatics), stores the tutorial
// flags when asked, registers the main scene on `engine` at kMainSceneIndex, and loads it at
// once: built and awake, its Starts run at the first frame. The engine keeps `content` for
// every later load of the scene. `engine` must be the current engine.
void StartMainScene(engine::Engine& engine, GameContent content,
                    const MainSceneStart& options = {});

}  // namespace game
