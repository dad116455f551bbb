/*
 * Drives one seed of chaos around the caller's frame loop: touches go in before a step, and the
 * checks follow it. A broken invariant, an overdue level and a stall each end in Report, which
 * prints the failure and writes the kept touches as a script. Finishing a level draws a new
 * stretch of chaos, which also moves the deadline that Holds measures against.
 */
#include "app/ChaosRun.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/main/Engine.h"

ChaosRun::ChaosRun(engine::Engine& engine, uint64_t seed, bool firstRun, AutoPlayer& bot)
    : engine_(engine), seed_(seed), firstRun_(firstRun), chaos_(seed, bot), invariants_(engine) {}

void ChaosRun::Frame(const std::function<const nlohmann::json&()>& look) {
  chaos_.Frame(engine_, look);
}

bool ChaosRun::Holds(uint64_t frame) {
  if (std::optional<game::PlayInvariants::Breach> breach = invariants_.Check()) {
    Report(frame, breach->invariant, breach->detail);
    return false;
  }
  // calm() is asked first so that the unsigned subtraction cannot wrap while the chaos still runs.
  // With calmFrom at 2000 and the bound of 4500 frames, frame 6500 still holds and 6501 is
  // reported.
  if (chaos_.calm(frame) && frame - chaos_.calmFrom() > ChaosPlayer::kFinishBound) {
    Report(frame, "the bot finishes the level once the chaos stops",
           "the level is not finished " + std::to_string(ChaosPlayer::kFinishBound / 60) +
               " s after the chaos stopped");
    return false;
  }
  return true;
}

void ChaosRun::LevelFinished(uint64_t frame) {
  ++levels_;
  chaos_.LevelFinished(frame);
}

void ChaosRun::Stuck(uint64_t frame, const std::string& doing) {
  Report(frame, "the game always moves on", "no progress for 30 s, the bot " + doing);
}

// Adds rather than assigns, since RunChaos hands one ChaosFigures to its seeds in turn.
void ChaosRun::AddTo(ChaosFigures& figures, uint64_t frames) const {
  ++figures.seeds;
  figures.levels += levels_;
  figures.frames += frames;
  figures.touches += chaos_.touches();
  figures.moves += chaos_.moves();
  figures.checks += invariants_.checks();
}

void ChaosRun::Report(uint64_t frame, const std::string& invariant, const std::string& detail) {
  const std::string name = "chaos-" + std::to_string(seed_) + ".txt";
  std::error_code error;
  const std::string path = (std::filesystem::current_path(error) / name).string();
  // The replay ends at the failing frame, and --skip-tutorial matches a session that did not start
  // as a first run. The script is named without its folder, so the command has to be run from the
  // folder it was written in.
  const std::string how = "scrapbook --headless --frames " + std::to_string(frame) +
                          " --data-dir NEW-FOLDER" + (firstRun_ ? "" : " --skip-tutorial") +
                          " --touch-script " + name;
  const std::string header = "# scrapbook autoplay --chaos " + std::to_string(seed_) +
                             (firstRun_ ? " --first-run" : "") + ": at frame " +
                             std::to_string(frame) + ", " + invariant + ": " + detail +
                             "\n# Plays again with: " + how + "\n";
  std::fprintf(stderr, "autoplay: chaos seed %llu, frame %llu: %s: %s\n",
               static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(frame),
               invariant.c_str(), detail.c_str());
  if (chaos_.WriteScript(path, header))
    std::fprintf(stderr, "autoplay: the touches are in %s; to play them again: %s\n", path.c_str(),
                 how.c_str());
  else
    std::fprintf(stderr, "autoplay: %s: the touch script cannot be written\n", path.c_str());
}
