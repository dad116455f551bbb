/*
 * Applies a launch's analytics choice to the preferences and the outbox, then works out where to
 * deliver. The off switch is tested last, so a usable collector named while analytics are off is
 * still stored.
 */
#include "engine/services/AnalyticsChoice.h"

#include "engine/prefs/SaveStore.h"
#include "engine/services/AnalyticsIds.h"
#include "engine/services/CollectorUrl.h"

namespace engine {

std::string ApplyAnalyticsChoice(SaveStore& store, const AnalyticsChoice& choice,
                                 std::string& problem) {
  Prefs& prefs = store.prefs();
  store.outbox().SetSession(NewAnalyticsId());
  if (choice.off) prefs.SetInt(kAnalyticsOffKey, 1);
  // Runs after the line that sets the key, so a choice with both flags ends up on.
  if (choice.on) prefs.DeleteKey(kAnalyticsOffKey);
  std::string url = prefs.GetString(kCollectorKey);
  if (choice.collector) {
    url = *choice.collector == "none" ? "" : *choice.collector;
    // The address itself is not repeated: it may hold a password.
    if (const std::string why = url.empty() ? "" : CollectorUrlProblem(url); !why.empty()) {
      problem = "the collector address from " + choice.from + " cannot be used: " + why +
                "; nothing is sent";
      // The stored address stays as it was; only this launch goes without one.
      url.clear();
    } else if (url.empty()) {
      prefs.DeleteKey(kCollectorKey);
    } else {
      prefs.SetString(kCollectorKey, url);
    }
  }
  if (prefs.GetInt(kAnalyticsOffKey) == 1) {
    store.outbox().SetRecording(false);
    store.ClearOutbox();
    return {};
  }
  return url;
}

}  // namespace engine
