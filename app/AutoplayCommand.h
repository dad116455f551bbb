// `scrapbook autoplay [--levels N] [--first-run] [--data-dir DIR] [--assets DIR] [--level N]
// [--chaos SEED [--seeds N]]`: the bot plays the levels headless (see Autoplay.h), on the saves
// of --data-dir; --first-run starts it from a new, empty store in a folder of its own, removed
// afterwards, so the tutorial guides it. --chaos plays each seed beside the chaos player
// (ChaosRun.h), from a new store in memory. Exits 0 when every level asked for was completed,
// 5 when it got stuck (with the state where), when the engine logged an error, when memory grew
// over a long run or when an invariant broke under the chaos (see ExitStatus.h). Registered by
// main.cpp.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/ExitStatus.h"
#include "app/StorageOptions.h"

class AutoplayCommand {
 public:
  static constexpr int kUsageError = exit_status::kBadInput;

  AutoplayCommand(CLI::App& app, StorageOptions& storage);

  bool chosen() const { return autoplay_->parsed(); }
  int Run() const;

 private:
  int RunChaos() const;

  CLI::App* autoplay_;
  const StorageOptions& storage_;
  AutoplayOptions options_;
  std::string assets_;
  std::optional<uint64_t> chaosSeed_;
  uint64_t seeds_ = 1;
  uint64_t level_ = 1;
};
