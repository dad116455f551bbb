#include "app/AutoplayCommand.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/GameLog.h"
#include "app/GameSession.h"
#include "app/GameStorage.h"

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
  autoplay_
      ->add_option("--level", level_,
                   "Start at level N, from 1: the levels before it played through as the game "
                   "goes from level to level; no tutorial")
      ->check(CLI::PositiveNumber);
  AddAnalyticsOptions(*autoplay_, storage.analytics);
}

int AutoplayCommand::Run() const {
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
  GameLog log;
  log.Open({}, storage.dataDir, true);
  PlayOptions play;
  play.assetsFolder = assets_;
  play.level = level_;
  return game_session::PlayAutoplay(play, options_, [&store, &log](engine::Engine& engine) {
    store.AttachTo(engine);
    log.AttachTo(engine);
  });
}
