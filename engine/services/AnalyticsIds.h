// The random ids an event is sent with: the install id, made once and kept in the saves
// (kInstallIdKey), and the session id, made at each launch. 32 lowercase hex digits from the
// system's random source: never from the machine, the user or the game's seeded random.
#pragma once

#include <string>

namespace engine {

class Prefs;

inline constexpr const char* kInstallIdKey = "AnalyticsInstallId";

std::string NewAnalyticsId();
// The stored install id; a new one is made and stored (saved with the frame) when there is
// none or what is stored is not one.
std::string InstallId(Prefs& prefs);
bool IsAnalyticsId(const std::string& text);

}  // namespace engine
