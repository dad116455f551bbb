// scrapbook: the game's command line. Parses the options, sets up the engine and runs the
// frame loop on the chosen platform.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>

#include "app/EventsCommand.h"
#include "app/GameSession.h"
#include "app/GameStorage.h"
#include "app/LevelsCommand.h"
#include "app/StorageOptions.h"

namespace {

constexpr int kUsageError = 2;

struct Options {
  bool headless = false;
  PlayOptions play;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Scrapbook: cut pictures out of magazines and paste them into a scrapbook."};
  auto* headless =
      app.add_flag("--headless", options.headless, "Run without a window, at a fixed 60 fps step");
  auto* frames = app.add_option("--frames", options.play.frames, "Stop after N frames")
                     ->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", options.play.screenshot, "Write the last frame as PNG to FILE")
      ->needs(frames)
      ->excludes(headless);
  app.add_flag("--stats", options.play.stats,
               "Print start-up time, CPU time and draw calls per frame, and the GL renderer")
      ->excludes(headless);
  app.add_flag("--mute", options.play.mute, "Play without sound (the saved volume is kept)");
  app.add_option("--volume", options.play.volume,
                 "Store the sound volume in the saves, in percent (0-100), and play at it")
      ->check(CLI::Range(0, 100));
  app.add_option("--seed", options.play.seed, "Seed of the engine's random source (default 1)");
  app.add_flag("--skip-tutorial", options.play.skipTutorial,
               "Store both tutorial flags before the scene starts");
  app.add_option("--touch-script", options.play.touchScript, "Play the scripted touches of FILE");
  app.add_option("--state-out", options.play.stateOut, "Write the game state at the end to FILE");
  app.add_option("--assets", options.play.assetsFolder,
                 "Play the levels of this assets folder (default: the bundled ones)");
  app.add_option("--scene", options.play.scene,
                 "What to play: main (the game, default) or colour-pick (a page that tears)")
      ->check(CLI::IsMember({kMainScene, kColourPickScene}));
  const LevelsCommand levelsCommand(app);
  StorageOptions storage;
  AddStorageOptions(app, storage);
  const EventsCommand eventsCommand(app, storage);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "scrapbook: %s\nRun 'scrapbook --help' for the options.\n", e.what());
    return kUsageError;
  }
  if (levelsCommand.chosen()) return levelsCommand.Run();
  if (eventsCommand.chosen()) return eventsCommand.Run();

  GameStorage store;
  if (int failed = store.Open(storage)) return failed;
  if (!options.headless)
    return game_session::PlayWindowed(options.play,
                                      [&store](engine::Engine& engine) { store.AttachTo(engine); });
  int status = game_session::PlayHeadless(
      options.play, [&store](engine::Engine& engine) { store.AttachTo(engine); });
  if (status == game_session::kOk)
    std::printf("scrapbook: ran %llu frames headless (seed %llu)\n",
                static_cast<unsigned long long>(options.play.frames),
                static_cast<unsigned long long>(options.play.seed));
  return status;
}
