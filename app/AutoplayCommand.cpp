#include "app/AutoplayCommand.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/ChaosRun.h"
#include "app/GameLog.h"
#include "app/GameSession.h"
#include "app/GameStorage.h"
#include "app/OptionChecks.h"
#include "engine/main/Engine.h"
#include "engine/prefs/MemoryStoreBackend.h"
#include "platform/sqlite/Leftovers.h"

namespace {

// A first run's data folder: new and empty, removed when the run ends. The store in it is a
// real one, as a new player's is: events go to its file, not into memory.
// It carries the process's id, so one that a killed run left is removed by a later one.
class FreshDataFolder {
 public:
  FreshDataFolder() : path_(engine::MakeTempFolder("scrapbook-autoplay", problem_).string()) {}
  ~FreshDataFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;

  const std::string& path() const { return path_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string problem_;  // before path_, which is made with it
  std::string path_;
};

}  // namespace

AutoplayCommand::AutoplayCommand(CLI::App& app, StorageOptions& storage) : storage_(storage) {
  autoplay_ = app.add_subcommand("autoplay", "Let the bot play the levels headless, by touches");
  autoplay_
      ->add_option("--levels", options_.levels,
                   "Levels to complete (default: each level once); the game starts over "
                   "after its last")
      ->check(kCountingNumber);
  auto* dataDir = AddDataDirOption(*autoplay_, storage);
  autoplay_
      ->add_flag("--first-run", options_.firstRun,
                 "Start from a new, empty store (removed afterwards), so the tutorial "
                 "guides the bot")
      ->excludes(dataDir);
  autoplay_
      ->add_option("--assets", assets_,
                   "Play the levels of this assets folder (default: the bundled ones)")
      ->check(kSomePath);
  auto* chaos =
      autoplay_
          ->add_option("--chaos", chaosSeed_,
                       "Play beside a careless player drawn from SEED, checking the game's "
                       "invariants every frame; each seed from a new store in memory (empty "
                       "with --first-run, else with both tutorials done)")
          ->check(kWholeNumber)
          ->excludes(dataDir);
  autoplay_->add_option("--seeds", seeds_, "With --chaos: play seeds SEED to SEED + N - 1")
      ->check(kCountingNumber)
      ->needs(chaos);
  autoplay_
      ->add_option("--level", level_,
                   "Start at level N, from 1: the levels before it played through as the game "
                   "goes from level to level; no tutorial")
      ->check(kCountingNumber)
      ->excludes(chaos);
  AddAnalyticsOptions(*autoplay_, storage.analytics);
}

// Each seed plays a session of its own, on a store in memory: what a touch script of its
// touches plays again on a new data folder.
int AutoplayCommand::RunChaos() const {
  ChaosFigures figures;
  int status = 0;
  for (uint64_t seed = *chaosSeed_; seed < *chaosSeed_ + seeds_ && status == 0; ++seed) {
    AutoplayOptions options = options_;
    options.chaosSeed = seed;
    options.figures = &figures;
    PlayOptions play;
    play.assetsFolder = assets_;
    play.skipTutorial = !options_.firstRun;
    status = game_session::PlayAutoplay(play, options, [](engine::Engine& engine) {
      engine.store().Open(std::make_unique<engine::MemoryStoreBackend>(), {});
      return exit_status::kOk;
    });
  }
  std::printf(
      "autoplay: chaos: %llu seeds, %llu levels, %llu frames, %llu touches (%llu careless "
      "moves), %llu invariants checked%s\n",
      static_cast<unsigned long long>(figures.seeds),
      static_cast<unsigned long long>(figures.levels),
      static_cast<unsigned long long>(figures.frames),
      static_cast<unsigned long long>(figures.touches),
      static_cast<unsigned long long>(figures.moves),
      static_cast<unsigned long long>(figures.checks), status == 0 ? ", none broken" : "");
  return status;
}

int AutoplayCommand::Run() const {
  if (chaosSeed_) return RunChaos();
  std::optional<FreshDataFolder> fresh;
  StorageOptions storage = storage_;
  if (options_.firstRun) {
    // --data-dir before the subcommand is the game's: CLI11 cannot exclude it here.
    if (!storage_.dataDir.empty()) {
      std::fprintf(stderr,
                   "scrapbook: autoplay --first-run plays on a new store of its own, so it "
                   "takes no --data-dir\n");
      return kUsageError;
    }
    fresh.emplace();
    if (fresh->path().empty()) {
      std::fprintf(stderr, "scrapbook: no data folder for the first run: %s\n",
                   fresh->problem().c_str());
      return kUsageError;
    }
    storage.dataDir = fresh->path();
  }
  GameStorage store;
  if (int failed = store.Open(storage)) return failed;
  GameLog log;
  log.Open({}, storage.dataDir, true);
  PlayOptions play;
  play.assetsFolder = assets_;
  play.level = level_;
  return store.Finish(
      game_session::PlayAutoplay(play, options_, [&store, &log](engine::Engine& engine) {
        log.AttachTo(engine);
        return store.AttachTo(engine);
      }));
}
