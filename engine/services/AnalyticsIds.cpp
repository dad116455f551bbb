/*
 * Makes and checks random hex ids, and keeps the install's own in the preferences.
 */
#include "engine/services/AnalyticsIds.h"

#include <random>

#include "engine/prefs/Prefs.h"

namespace engine {

std::string NewAnalyticsId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device source;
  std::string id;
  for (int word = 0; word < 4; ++word) {
    uint32_t bits = source();
    // Takes the lowest four bits first, so the word 0x1234abcd is written "dcba4321"; four words
    // of eight digits make the 32 that IsAnalyticsId asks for.
    for (int i = 0; i < 8; ++i, bits >>= 4) id += kHex[bits & 0xF];
  }
  return id;
}

bool IsAnalyticsId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string InstallId(Prefs& prefs) {
  std::string id = prefs.GetString(kInstallIdKey);
  if (IsAnalyticsId(id)) return id;
  id = NewAnalyticsId();
  prefs.SetString(kInstallIdKey, id);
  return id;
}

}  // namespace engine
