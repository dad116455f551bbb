#include "app/AnalyticsSettings.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsIds.h"
#include "engine/services/CollectorUrl.h"
#include "platform/net/Uploader.h"

namespace {

constexpr const char* kNone = "none";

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
AnalyticsSettings::~AnalyticsSettings() = default;

void AnalyticsSettings::Apply(engine::Engine& engine, const AnalyticsOptions& options) {
  engine::Prefs& prefs = engine.store().prefs();
  engine::Outbox& outbox = engine.store().outbox();
  outbox.SetSession(engine::NewAnalyticsId());
  if (options.off) prefs.SetInt(kOffKey, 1);
  if (options.on) prefs.DeleteKey(kOffKey);
  std::string url = prefs.GetString(kCollectorKey), from = "the saves";
  if (options.collector) {
    url = *options.collector == kNone ? "" : *options.collector;
    from = "--collector";
  } else if (const char* variable = std::getenv(kCollectorVariable); variable && *variable) {
    url = variable;
    from = kCollectorVariable;
  }
  const std::string problem = url.empty() ? "" : engine::CollectorUrlProblem(url);
  if (!problem.empty()) {
    // The address itself is not repeated: it may hold a password.
    Say("the collector address from " + from + " cannot be used: " + problem +
        "; nothing is sent");
    url.clear();
  } else if (from != "the saves") {
    if (url.empty()) {
      prefs.DeleteKey(kCollectorKey);
    } else {
      prefs.SetString(kCollectorKey, url);
    }
  }
  if (prefs.GetInt(kOffKey) == 1) {
    outbox.SetRecording(false);
    engine.store().ClearOutbox();
    return;
  }
  if (url.empty()) return;
  uploader_ = std::make_unique<platform::net::Uploader>(url, engine::InstallId(prefs), Say);
  engine.store().SetDelivery(uploader_.get());
}
