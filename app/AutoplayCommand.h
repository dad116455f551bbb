// `scrapbook autoplay [--levels N] [--first-run] [--data-dir DIR] [--assets DIR] [--level N]`:
// the bot plays
// the levels headless (see Autoplay.h), on the saves of --data-dir; --first-run starts it from
// a new, empty store in a folder of its own, removed afterwards, so the tutorial guides it. Exits 0
// when every level asked for was completed, 5 when it got stuck (with the state where), when the
// engine logged an error or when memory grew over a long run (see ExitStatus.h). Registered by
// main.cpp.
#pragma once

#include <CLI/CLI.hpp>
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
  CLI::App* autoplay_;
  const StorageOptions& storage_;
  AutoplayOptions options_;
  std::string assets_;
  uint64_t level_ = 1;
};
