// scrapbook in the browser: the page has written the assets into /assets before main runs.
// Loads the levels, opens the saves in localStorage (read only when another tab owns them,
// with a line on the page saying so), builds the main scene and hands the
// engine to the web player, which plays it on the browser's animation frames after main has
// returned. The page's address may ask for `?skip-tutorial` and `?fixed-step` (one 60 fps
// step per animation frame), and `?collector=URL` or `?no-analytics` (FetchDelivery.h). The page
// hears of each frame and of a failure, and asks for the game state, through the page bridge
// (platform/web/PageBridge.h). The sounds are not needed for the first frame: the page fetches them
// after it, writes them into /assets and says so.

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/TextureCache.h"
#include "engine/main/Engine.h"
#include "game/core/GameSounds.h"
#include "game/core/GameStateReport.h"
#include "game/core/LevelLoader.h"
#include "game/scene/MainSceneStart.h"
#include "game/scene/SceneSounds.h"
#include "platform/web/FetchDelivery.h"
#include "platform/web/PageBridge.h"
#include "platform/web/WebPlayer.h"
#include "platform/web/WebStoreBackend.h"

namespace {

constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kGlyphs = "/assets/fonts/DejaVuSans-Bold.atlas";

// Everything the page plays, kept for the page's life: main returns before the first frame.
struct WebGame {
  engine::TextureCache textures;
  // When the events go to a collector; before the engine, whose store sends through it.
  std::unique_ptr<platform::web::FetchDelivery> delivery;
  engine::Engine engine{engine::Engine::Options{1}};
  std::unique_ptr<platform::web::WebPlayer> player;
  std::shared_ptr<game::GameSounds> sounds;  // the scene's, filled when the page has them
};

bool HasArgument(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}

// The levels, or nothing after printing every problem. The sounds come later.
std::optional<game::GameContent> LoadContent(WebGame& web) {
  game::LevelCatalog catalog = game::LevelLoader(kAssetsFolder, web.textures).LoadCatalog();
  for (const game::LevelProblem& problem : catalog.problems)
    std::fprintf(stderr, "%s\n", problem.Line().c_str());
  if (!catalog.ok() || catalog.levels.empty()) return std::nullopt;
  return game::MakeGameContent(std::move(catalog));
}

// The sound files are in /assets now: the scene playing and every later load of it hear them.
// A file that does not load is one line in the console, and that sound is not heard.
void SoundsArrived(WebGame& web) {
  game::SoundsLoad load = game::LoadGameSounds(kAssetsFolder);
  for (const std::string& problem : load.problems)
    std::fprintf(stderr, "scrapbook: %s\n", problem.c_str());
  *web.sounds = std::move(load.sounds);
  game::HandOutSounds(*web.sounds, web.engine.scene());
}

}  // namespace

int main(int argc, char** argv) {
  auto web = std::make_unique<WebGame>();
  platform::web::WebPlayOptions options;
  options.fontFile = kGlyphs;
  options.fixedStep = HasArgument(argc, argv, "--fixed-step");
  options.afterFrame = platform::web::ReportFrame;
  web->player = std::make_unique<platform::web::WebPlayer>(std::move(options));
  std::string error;
  if (!web->player->Open(error)) {
    platform::web::ReportFailure(error);
    return 1;
  }
  std::optional<game::GameContent> content = LoadContent(*web);
  if (!content) {
    platform::web::ReportFailure("the levels cannot be loaded (the console names the problems)");
    return 1;
  }
  web->player->PrepareTextures(web->textures);

  const bool owner = platform::web::PageOwnsTheSave();
  platform::web::WebStoreOpenResult store = platform::web::WebStoreBackend::Open(owner);
  if (!store.error.empty()) std::fprintf(stderr, "scrapbook: %s\n", store.error.c_str());
  if (!store.notice.empty()) platform::web::ReportNotice(store.notice);
  engine::Engine& engine = web->engine;
  if (store.backend) engine.store().Open(std::move(store.backend), std::move(store.stored));
  // Only the tab that keeps the save sends its events: another tab's would take the numbers
  // the owner gives its own next, and the collector keeps one event a number.
  if (owner) web->delivery = platform::web::FetchDelivery::Start(engine.store());
  web->sounds = content->sounds;
  game::StartMainScene(engine, std::move(*content),
                       {.tutorialsDone = HasArgument(argc, argv, "--skip-tutorial")});

  WebGame* kept = web.release();
  platform::web::AnswerPage({.state = [] { return game::GameStateJson(); },
                             .soundsArrived = [kept] { SoundsArrived(*kept); }});
  kept->player->Play(kept->engine);
  return 0;
}
