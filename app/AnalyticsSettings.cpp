/*
 * Registers the analytics flags on the command line, then merges the parsed values with the
 * environment into one choice that the engine applies to its store. An uploader is created only if
 * that yields a URL. Parsing has to happen between the two steps, since it fills the options
 * struct that the second one reads.
 */
#include "app/AnalyticsSettings.h"

#include <cstdio>
#include <cstdlib>

#include "engine/main/Engine.h"
#include "engine/services/AnalyticsChoice.h"
#include "engine/services/AnalyticsIds.h"
#include "engine/services/CollectorUrl.h"
#include "platform/net/Uploader.h"

namespace {

constexpr const char* kNone = "none";  // as --collector's value: forget the stored one

void Say(const std::string& line) {
  std::fprintf(stderr, "scrapbook: analytics: %s\n", line.c_str());
}

}  // namespace

void AddAnalyticsOptions(CLI::App& app, AnalyticsOptions& options) {
  app.add_option("--collector", options.collector,
                 "Send the events to the collector at URL (http://HOST:PORT), and store it in the "
                 "saves; 'none' forgets it (default: $SCRAPBOOK_COLLECTOR, else the stored one)")
      ->type_name("URL")
      ->check(CLI::Validator(
          [](std::string& url) -> std::string {
            // An empty result means valid to CLI11, so the keyword skips the URL check.
            if (url == kNone) return {};
            // The address itself is not repeated: it may hold a password.
            return engine::CollectorUrlProblem(url);
          },
          "URL"));
  auto* off = app.add_flag("--no-analytics", options.off,
                           "Record and send no events, and empty the outbox (stored in the saves)");
  app.add_flag("--analytics", options.on, "Record and send events again (stored in the saves)")
      ->excludes(off);
}

AnalyticsSettings::AnalyticsSettings() = default;
// Defined here, where Uploader is a complete type; the header only forward-declares it, and
// unique_ptr's deleter needs the full definition.
AnalyticsSettings::~AnalyticsSettings() = default;

void AnalyticsSettings::Apply(engine::Engine& engine, const AnalyticsOptions& options) {
  engine::AnalyticsChoice choice;
  choice.off = options.off;
  choice.on = options.on;
  // The option beats the variable, and a variable set to "" counts as unset.
  if (options.collector) {
    choice.collector = options.collector;
    choice.from = "--collector";
  } else if (const char* variable = std::getenv(kCollectorVariable); variable && *variable) {
    choice.collector = variable;
    choice.from = kCollectorVariable;
  }
  std::string problem;
  const std::string url = engine::ApplyAnalyticsChoice(engine.store(), choice, problem);
  if (!problem.empty()) Say(problem);
  // Leaves uploader_ as it was, so uploader() stays null after a first call without a URL.
  if (url.empty()) return;
  uploader_ = std::make_unique<platform::net::Uploader>(
      url, engine::InstallId(engine.store().prefs()), Say);
  // The store gets a raw pointer; ownership stays with uploader_.
  engine.store().SetDelivery(uploader_.get());
}
