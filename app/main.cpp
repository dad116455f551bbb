// scrapbook: the game's command line. Parses the options, sets up the engine and runs the
// frame loop on the chosen platform.

#include <malloc.h>
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>

#include "app/AutoplayCommand.h"
#include "app/DeliverCommand.h"
#include "app/EventsCommand.h"
#include "app/ExitStatus.h"
#include "app/GameLog.h"
#include "app/GameSession.h"
#include "app/GameStorage.h"
#include "app/LevelsCommand.h"
#include "app/OptionChecks.h"
#include "app/StorageOptions.h"
#include "engine/core/OneLine.h"

namespace {

// Shares its value with kBadInput, so the exit status alone does not tell a mistyped option from
// other bad input.
constexpr int kUsageError = exit_status::kBadInput;

// headless picks the platform in main itself, while play is handed whole to whichever of
// PlayWindowed and PlayHeadless runs.
struct Options {
  bool headless = false;
  PlayOptions play;
};

}  // namespace

// Everything is registered first and parsed once. Then either a chosen subcommand runs and its
// result is the exit status, or the store and the log are opened and the game plays.
int main(int argc, char** argv) {
  // One heap for every thread: what the loading thread frees once the art is made ready for
  // the GPU is taken up again by the first frame's drawing, instead of lying in a heap of its
  // own; the peak memory is about 4 MB lower.
  mallopt(M_ARENA_MAX, 1);
  // CLI11 keeps references to these fields and fills them during app.parse; a field whose option
  // is not given keeps its default.
  Options options;
  CLI::App app{"Scrapbook: cut pictures out of magazines and paste them into a scrapbook."};
  // The pointer is kept so that window options can exclude this flag and --replay can require it.
  // An exclusion works both ways in CLI11, so naming it on one side is enough.
  auto* headless =
      app.add_flag("--headless", options.headless, "Run without a window, at a fixed 60 fps step");
  auto* frames = app.add_option("--frames", options.play.frames,
                                "Stop after N frames (without it the window plays until it is "
                                "closed, and headless play runs no frame)")
                     ->check(kWholeNumber);
  // Without --frames a run has no planned last frame, hence the requirement. It holds one way
  // only: --frames alone stays valid.
  app.add_option("--screenshot", options.play.screenshot, "Write the last frame as PNG to FILE")
      ->check(kSomePath)
      ->needs(frames)
      ->excludes(headless);
  app.add_flag("--stats", options.play.stats,
               "Print each frame (drawn whole, in part or skipped, its pixels, CPU time and draw "
               "calls), then start-up time, the run's totals and the GL renderer")
      ->excludes(headless);
  app.add_flag("--redraw-all", options.play.redrawAll,
               "Draw and show every frame whole, changed or not")
      ->excludes(headless);
  app.add_flag("--paced", options.play.paced,
               "Hold a touch script's or a screenshot's fixed step to 60 frames a second too")
      ->excludes(headless);
  app.add_flag("--mute", options.play.mute, "Play without sound (the saved volume is kept)");
  // Both ends of the range pass: 0 and 100 are accepted, 101 stops the parse.
  auto* volume = app.add_option("--volume", options.play.volume,
                                "Store the sound volume in the saves, in percent (0-100), and "
                                "play at it")
                     ->check(CLI::Range(0, 100));
  // The field stays empty without the option, which keeps an explicit --seed 0 apart from no seed
  // at all.
  auto* seed = app.add_option("--seed", options.play.seed,
                              "Seed of the engine's random source (default: 1 headless, the "
                              "clock in the window)")
                   ->check(kWholeNumber);
  auto* skipTutorial = app.add_flag("--skip-tutorial", options.play.skipTutorial,
                                    "Store both tutorial flags before the scene starts");
  // Levels count from 1, so the check refuses 0, which --frames and --seed accept.
  auto* level = app.add_option("--level", options.play.level,
                               "Start at level N, from 1 (a tool for authors): the magazine "
                               "built as at launch, the levels before it played through as the "
                               "game goes from level to level; no tutorial")
                    ->check(kCountingNumber);
  auto* touchScript = app.add_option("--touch-script", options.play.touchScript,
                                     "Play the scripted touches of FILE")
                          ->check(kSomePath);
  app.add_option("--state-out", options.play.stateOut, "Write the game state at the end to FILE")
      ->check(kSomePath);
  auto* assets = app.add_option("--assets", options.play.assetsFolder,
                                "Play the levels of this assets folder (default: the bundled ones)")
                     ->check(kSomePath);
  // IsMember compares exactly here, so a scene name in other capitals is refused.
  auto* scene =
      app.add_option("--scene", options.play.scene,
                     "What to play: main (the game, default) or colour-pick (a page that tears)")
          ->check(CLI::IsMember({kMainScene, kColourPickScene}));
  auto* watch = app.add_flag("--watch", options.play.watch,
                             "Window only: reload the scene, at the level played, when a file "
                             "of the assets folder changes; a bad edit prints the check's lines "
                             "and the scene plays on")
                    ->excludes(headless);
  // A replay holds the seed, saves, time steps and touches; a start level or a reload in mid-play
  // is not among them, so --level and --watch are refused.
  app.add_option("--record", options.play.record,
                 "Window only: write the session to FILE as a replay (seed, saves, each frame's "
                 "time step and touches)")
      ->check(kSomePath)
      ->excludes(headless)
      ->excludes(level)
      ->excludes(watch);
  // The options that would change the session's start or its input are refused, while --frames may
  // still cut it short. --record cannot be combined with this either, as it excludes the
  // --headless needed here.
  app.add_option("--replay", options.play.replay,
                 "Headless only: play the session FILE holds again, exactly (all its frames, or "
                 "--frames of them); the saves are the replay's, never the player's")
      ->check(kSomePath)
      ->needs(headless)
      ->excludes(volume, seed, skipTutorial, touchScript, assets, scene, level);
  // The command objects take app before the parse, and chosen() has an answer only after it.
  const LevelsCommand levelsCommand(app);
  // One object serves plain play and the three commands below that are given it.
  StorageOptions storage;
  AddStorageOptions(app, storage);
  std::string logOption;
  GameLog::AddOption(app, logOption);
  const EventsCommand eventsCommand(app, storage);
  const DeliverCommand deliverCommand(app, storage);
  const AutoplayCommand autoplayCommand(app, storage);  // after AddStorageOptions
  // CallForHelp is itself a ParseError, so its handler must come first; the other way round,
  // --help would be reported as an error.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    // The message can quote a value just as it was typed, line breaks included, so it is made one
    // line here.
    std::fprintf(stderr, "scrapbook: %s\nRun 'scrapbook --help' for the options.\n",
                 engine::OneLine(e.what()).c_str());
    return kUsageError;
  }
  if (levelsCommand.chosen()) return levelsCommand.Run();
  if (eventsCommand.chosen()) return eventsCommand.Run();
  if (deliverCommand.chosen()) return deliverCommand.Run();
  if (autoplayCommand.chosen()) return autoplayCommand.Run();

  // kSomePath refuses an empty --replay value, so an empty string here can only mean that the
  // option was not given.
  const bool withSaves = options.play.replay.empty();
  // Both store and log must outlive the play calls, because prepare holds them by reference.
  GameStorage store;
  // Zero means success; any other result becomes the exit status before a frame is played.
  if (int failed = store.Open(storage, withSaves)) return failed;
  GameLog log;
  if (int failed = log.Open(logOption, storage.dataDir, withSaves)) return failed;
  // The log first: what the store says as it opens is in it.
  const auto prepare = [&store, &log](engine::Engine& engine) {
    log.AttachTo(engine);
    return store.AttachTo(engine);
  };
  // Finish runs after play has returned, takes its status and gives the one to exit with, so a
  // failed run passes through it too.
  if (!options.headless) return store.Finish(game_session::PlayWindowed(options.play, prepare));
  int status = store.Finish(game_session::PlayHeadless(options.play, prepare));
  // The line prints the command line's figures, which need not be those of a replay. For example,
  // --headless --frames 120 without a seed reports 120 frames and seed 1.
  if (status == game_session::kOk && options.play.replay.empty())
    std::printf("scrapbook: ran %llu frames headless (seed %llu)\n",
                static_cast<unsigned long long>(options.play.frames),
                static_cast<unsigned long long>(options.play.seed.value_or(1)));
  return status;
}
