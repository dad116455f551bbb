// `scrapbook levels check [DIR]`: validates the level catalogue of an assets folder (the bundled
// one by default) without playing it. Prints one line per problem, or "OK: N levels"; exits 0
// when clean, 1 on problems, 2 when the folder cannot be read. Registered by main.cpp.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

class LevelsCommand {
 public:
  // Adds the `levels` subcommand and its `check` subcommand to `app`.
  explicit LevelsCommand(CLI::App& app);

  // Whether the command line asked for `levels check`.
  bool chosen() const { return check_->parsed(); }
  int Run() const;

 private:
  CLI::App* check_;
  std::string folder_;
};
