/*
 * Forwards each static call to the prefs of the current Engine's store and keeps no state of its
 * own, so defaults, type mismatches and change tracking behave exactly as in Prefs.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/EngineParts.h"
#include "engine/prefs/SaveStore.h"

namespace engine {

namespace {

// Looked up on every call, so a call reaches whichever Engine is current then; one must be
// current.
Prefs& Current() {
  return EngineParts::Current().store->prefs();
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Current().SetInt(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return Current().GetInt(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Current().SetFloat(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Current().GetFloat(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Current().SetString(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return Current().HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Current().DeleteKey(key);
}

}  // namespace engine
