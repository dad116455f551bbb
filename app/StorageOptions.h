// The command line's save options: --data-dir DIR (where the store lives; default: the
// user's data folder), --events-out FILE (each event as one JSON line, as it happens) and
// where the events go (AnalyticsSettings.h). main.cpp adds them; GameStorage and the
// commands read them.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "app/AnalyticsSettings.h"

struct StorageOptions {
  std::string dataDir;    // empty: $XDG_DATA_HOME/scrapbook or ~/.local/share/scrapbook
  std::string eventsOut;  // empty: no events file
  AnalyticsOptions analytics;
};

void AddStorageOptions(CLI::App& app, StorageOptions& options);
// --data-dir alone, for a subcommand that lists it in its own help (`events`).
CLI::Option* AddDataDirOption(CLI::App& app, StorageOptions& options);
