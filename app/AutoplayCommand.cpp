#include "app/AutoplayCommand.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/ChaosRun.h"
#include "app/GameSession.h"
#include "app/GameStorage.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryStoreBackend.h"

namespace {

// A first run's data folder: new and empty, removed when the run ends. The store in it is a
// real one, as a new player's is: events go to its file, not into memory.
class FreshDataFolder {
 public:
  FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scrapbook-autoplay-XXXXXX");
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~FreshDataFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

AutoplayCommand::AutoplayCommand(CLI::App& app, StorageOptions& storage) : storage_(storage) {
  autoplay_ = app.add_subcommand("autoplay", "Let the bot play the levels headless, by touches");
  autoplay_
      ->add_option("--levels", options_.levels,
                   "Levels to complete (default: each level once); the game starts over "
                   "after its last")
      ->check(CLI::PositiveNumber);
  auto* dataDir = AddDataDirOption(*autoplay_, storage);
  autoplay_
      ->add_flag("--first-run", options_.firstRun,
                 "Start from a new, empty store (removed afterwards), so the tutorial "
                 "guides the bot")
      ->excludes(dataDir);
  autoplay_->add_option("--assets", assets_,
                        "Play the levels of this assets folder (default: the bundled ones)");
  auto* chaos =
      autoplay_
          ->add_option("--chaos", chaosSeed_,
                       "Play beside a careless player drawn from SEED, checking the game's "
                       "invariants every frame; each seed from a new store in memory (empty "
                       "with --first-run, else with both tutorials done)")
          ->excludes(dataDir);
  autoplay_->add_option("--seeds", seeds_, "With --chaos: play seeds SEED to SEED + N - 1")
      ->check(CLI::PositiveNumber)
      ->needs(chaos);
  autoplay_
      ->add_option("--level", level_,
                   "Start at level N, from 1: the levels before it played through as the game "
                   "goes from level to level; no tutorial")
      ->check(CLI::PositiveNumber)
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
    fresh.emplace();
    if (fresh->path().empty()) {
      std::perror("scrapbook: cannot make a data folder for the first run");
      return 1;
    }
    storage.dataDir = fresh->path();
  }
  GameStorage store;
  if (int failed = store.Open(storage)) return failed;
  PlayOptions play;
  play.assetsFolder = assets_;
  play.level = level_;
  return game_session::PlayAutoplay(play, options_,
                                    [&store](engine::Engine& engine) { store.AttachTo(engine); });
}
