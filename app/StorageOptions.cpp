/*
 * Registers the storage options so that parsing writes straight into the caller's StorageOptions,
 * which must therefore outlive the parse.
 */
#include "app/StorageOptions.h"

#include "app/OptionChecks.h"

CLI::Option* AddDataDirOption(CLI::App& app, StorageOptions& options) {
  return app
      .add_option("--data-dir", options.dataDir,
                  "Folder of the saves and the event outbox (default: "
                  "$XDG_DATA_HOME/scrapbook or ~/.local/share/scrapbook)")
      ->check(kSomePath);
}

void AddStorageOptions(CLI::App& app, StorageOptions& options) {
  AddDataDirOption(app, options);
  // An empty path is refused because an empty eventsOut already means that no file is wanted.
  app.add_option("--events-out", options.eventsOut,
                 "Also write each analytics, attribution and publisher event to FILE, one JSON "
                 "line each, as it happens")
      ->check(kSomePath);
  AddAnalyticsOptions(app, options.analytics);
}
