#include "app/GameSession.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <variant>

#include "engine/assets/TextureCache.h"
#include "engine/core/Engine.h"
#include "game/core/GameStateReport.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelLoader.h"
#include "game/core/SaveManager.h"
#include "game/scene/MainScene.h"
#include "game/tutorial/GameTutorial.h"
#include "platform/headless/TouchScriptPlayer.h"

namespace game_session {

namespace {

// The levels in play order, or nothing after printing every problem.
std::optional<game::GameContent> LoadContent(const std::string& folder,
                                             engine::TextureCache& textures) {
  std::filesystem::path assets =
      folder.empty() ? game::BundledAssetsFolder() : std::filesystem::path(folder);
  if (!std::filesystem::is_directory(assets)) {
    std::fprintf(stderr, "%s: the assets folder cannot be read\n", assets.string().c_str());
    return std::nullopt;
  }
  game::LevelLoader loader(assets, textures);
  game::LevelCatalog catalog = loader.LoadCatalog();
  for (const game::LevelProblem& problem : catalog.problems)
    std::fprintf(stderr, "%s\n", problem.Line().c_str());
  if (!catalog.ok() || catalog.levels.empty()) return std::nullopt;
  game::GameContent content;
  for (game::LoadedLevel& loaded : catalog.levels)
    content.levels.push_back(std::make_shared<game::Level>(std::move(loaded.level)));
  return content;
}

std::optional<platform::TouchScript> LoadScript(const std::string& path) {
  if (path.empty()) return platform::TouchScript{};
  auto loaded = platform::LoadTouchScript(path);
  if (auto* error = std::get_if<platform::TouchScriptError>(&loaded)) {
    std::fprintf(stderr, "%s\n", error->message.c_str());
    return std::nullopt;
  }
  return std::get<platform::TouchScript>(std::move(loaded));
}

bool WriteState(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << game::GameStateJson();
  out.close();
  if (!out) std::fprintf(stderr, "%s: the state file cannot be written\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int PlayHeadless(const PlayOptions& options, const std::function<void(engine::Engine&)>& prepare) {
  std::optional<platform::TouchScript> script = LoadScript(options.touchScript);
  if (!script) return kBadInput;
  engine::TextureCache textures;
  std::optional<game::GameContent> content = LoadContent(options.assetsFolder, textures);
  if (!content) return kBadLevels;

  engine::Engine engine(engine::Engine::Options{options.seed});
  if (prepare) prepare(engine);
  if (options.skipTutorial) {
    game::SaveManager::SaveTutorialState(game::GameTutorial::kFirstTutorial, true);
    game::SaveManager::SaveTutorialState(game::GameTutorial::kSecondTutorial, true);
  }
  engine.RegisterScene(game::kMainSceneIndex,
                       [&content](engine::Scene& scene) { game::BuildMainScene(scene, *content); });
  engine.LoadSceneNow(game::kMainSceneIndex);

  platform::TouchScriptPlayer player(std::move(*script));
  for (uint64_t i = 0; i < options.frames; ++i) {
    player.Feed(engine.touches(), engine.clock().frameCount + 1);
    engine.Step(engine::Engine::kFixedStep);
  }
  if (!options.stateOut.empty() && !WriteState(options.stateOut)) return kBadInput;
  return kOk;
}

}  // namespace game_session
