// Where the events go, as a player chose (the desktop's --collector, SCRAPBOOK_COLLECTOR,
// --no-analytics and --analytics; the page's ?collector= and ?no-analytics), kept in the
// saves: a collector named now replaces the stored one ("none" forgets it), and analytics
// turned off stay off until turned on. Applied before the scene starts, by the app on the
// desktop and by the page's program.
#pragma once

#include <optional>
#include <string>

namespace engine {

class SaveStore;

inline constexpr const char* kCollectorKey = "AnalyticsCollector";
inline constexpr const char* kAnalyticsOffKey = "AnalyticsOff";

struct AnalyticsChoice {
  std::optional<std::string> collector;  // named now; "none" forgets the stored one
  std::string from;                      // where it was named, for the line about a bad one
  bool off = false;
  bool on = false;
};

// Stores the choice and starts this launch's session. Off: the outbox records nothing and is
// emptied at the next commit. Returns the collector to deliver to ("" for none); `problem` is
// a line for the player when the address cannot be used (which is then not stored).
std::string ApplyAnalyticsChoice(SaveStore& store, const AnalyticsChoice& choice,
                                 std::string& problem);

}  // namespace engine
