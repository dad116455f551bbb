// scrapbook in the browser: the page has written the assets into /assets before main runs.
// Loads the levels, opens the saves in localStorage, builds the main scene and hands the
// engine to the web player, which plays it on the browser's animation frames after main has
// returned. The page's address may ask for `?skip-tutorial` and `?fixed-step` (one 60 fps
// step per animation frame). The page learns of each frame and of a failure through
// Module.onFrame and Module.onFailure; scrapbook_state() is the game state as JSON, as
// --state-out writes it. The sounds are not needed for the first frame: the page fetches them
// after it, writes them into /assets and calls scrapbook_sounds_arrived().

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/TextureCache.h"
#include "engine/core/Engine.h"
#include "game/core/GameSounds.h"
#include "game/core/GameStateReport.h"
#include "game/core/LevelLoader.h"
#include "game/scene/MainSceneStart.h"
#include "game/scene/SceneSounds.h"
#include "platform/web/WebPlayer.h"
#include "platform/web/WebStoreBackend.h"

namespace {

constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kGlyphs = "/assets/fonts/DejaVuSans-Bold.atlas";

// Everything the page plays, kept for the page's life: main returns before the first frame.
struct WebGame {
  engine::TextureCache textures;
  engine::Engine engine{engine::Engine::Options{1}};
  std::unique_ptr<platform::web::WebPlayer> player;
  std::shared_ptr<game::GameSounds> sounds;  // the scene's, filled when the page has them
};
WebGame* g_game = nullptr;
std::string g_state;

EM_JS(void, scrapbook_report_frame, (double frame), {
  if (Module.onFrame) Module.onFrame(frame);
});

EM_JS(void, scrapbook_report_failure, (const char* message), {
  if (Module.onFailure) Module.onFailure(UTF8ToString(message));
});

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

}  // namespace

// The sound files are in /assets now: the scene playing and every later load of it hear them.
// A file that does not load is one line in the console, and that sound is not heard.
extern "C" EMSCRIPTEN_KEEPALIVE void scrapbook_sounds_arrived() {
  if (!g_game) return;
  game::SoundsLoad load = game::LoadGameSounds(kAssetsFolder);
  for (const std::string& problem : load.problems)
    std::fprintf(stderr, "scrapbook: %s\n", problem.c_str());
  *g_game->sounds = std::move(load.sounds);
  game::HandOutSounds(*g_game->sounds, g_game->engine.scene());
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* scrapbook_state() {
  g_state = g_game ? game::GameStateJson() : "{}";
  return g_state.c_str();
}

int main(int argc, char** argv) {
  auto web = std::make_unique<WebGame>();
  platform::web::WebPlayOptions options;
  options.fontFile = kGlyphs;
  options.fixedStep = HasArgument(argc, argv, "--fixed-step");
  options.afterFrame = [](uint64_t frame) { scrapbook_report_frame(static_cast<double>(frame)); };
  web->player = std::make_unique<platform::web::WebPlayer>(std::move(options));
  std::string error;
  if (!web->player->Open(error)) {
    scrapbook_report_failure(error.c_str());
    return 1;
  }
  std::optional<game::GameContent> content = LoadContent(*web);
  if (!content) {
    scrapbook_report_failure("the levels cannot be loaded (the console names the problems)");
    return 1;
  }
  web->player->PrepareTextures(web->textures);

  platform::web::WebStoreOpenResult store = platform::web::WebStoreBackend::Open();
  if (!store.error.empty()) std::fprintf(stderr, "scrapbook: %s\n", store.error.c_str());
  engine::Engine& engine = web->engine;
  if (store.backend) engine.store().Open(std::move(store.backend), std::move(store.stored));
  web->sounds = content->sounds;
  game::StartMainScene(engine, std::move(*content),
                       {.tutorialsDone = HasArgument(argc, argv, "--skip-tutorial")});

  g_game = web.release();
  g_game->player->Play(g_game->engine);
  return 0;
}
