// Where the game's events go, as the command line, the environment and the saves say:
//   --collector URL   sends the outbox to the collector at URL, and stores URL in the saves
//                     ("none" forgets it); without it SCRAPBOOK_COLLECTOR, else the stored one;
//                     with none, nothing leaves the device
//   --no-analytics    stored: nothing is recorded or sent, and the outbox is emptied
//   --analytics       stored: the same undone
// GameStorage applies them to the engine before the scene starts (a replay's never are).
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}
namespace platform::net {
class Uploader;
}

struct AnalyticsOptions {
  std::optional<std::string> collector;
  bool off = false;
  bool on = false;
};

void AddAnalyticsOptions(CLI::App& app, AnalyticsOptions& options);

class AnalyticsSettings {
 public:
  static constexpr const char* kCollectorVariable = "SCRAPBOOK_COLLECTOR";

  AnalyticsSettings();
  ~AnalyticsSettings();  // after the engine that used it is closed

  // Stores what the options say and starts the delivery they ask for: lines on stderr for a
  // collector URL that cannot be used (nothing is sent then) and for the uploader's troubles.
  void Apply(engine::Engine& engine, const AnalyticsOptions& options);
  platform::net::Uploader* uploader() const { return uploader_.get(); }

 private:
  std::unique_ptr<platform::net::Uploader> uploader_;
};
