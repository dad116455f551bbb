/*
 * Turns each kind of saved value into reads and writes of one PlayerPrefs entry. The currency
 * functions come in two sets, one with fixed keys and one that builds its key from a Currency
 * value, and both reach the same entries. Additions read the stored number, add with wraparound
 * and write the sum back. The volume passes through one filter in both directions, so callers get
 * a usable number whatever the store holds.
 */
#include "game/core/SaveManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// The member's name; a value outside the enumeration is written as its number, so every
// value still has a key of its own.
std::string CurrencyName(Currency currency) {
  switch (currency) {
    case Currency::Regular:
      return "Regular";
    case Currency::Premium:
      return "Premium";
    case Currency::Level:
      return "Level";
  }
  return std::to_string(static_cast<int32_t>(currency));
}

// For the three named currencies this must spell the same text as the key constants in the header:
// "Regular" + "Currency" is kRegularCurrencyKey. If either side changes alone, the two sets of
// functions stop sharing a balance.
std::string CurrencyKey(Currency currency) {
  return CurrencyName(currency) + "Currency";
}

void AddTo(std::string_view key, int step) {
  PlayerPrefs::SetInt(key, WrappingAdd(step, PlayerPrefs::GetInt(key)));
}

// NaN is tested first because std::clamp would hand it back unchanged, every comparison with it
// being false.
float Volume(float volume) {
  return std::isnan(volume) ? 1 : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

// Signed overflow is undefined in C++, so the sum is made in unsigned arithmetic, which wraps
// modulo 2^32: 2147483647 + 1 gives -2147483648.
int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void SaveManager::SaveTutorialState(std::string_view _tutorial, bool _isDone) {
  PlayerPrefs::SetInt(_tutorial, _isDone ? 1 : 0);
}

bool SaveManager::IsTutorialDone(std::string_view _tutorial) {
  return PlayerPrefs::GetInt(_tutorial) == 1;
}

void SaveManager::SaveTotalRegularCurrency(int _totalCurrency) {
  PlayerPrefs::SetInt(kRegularCurrencyKey, _totalCurrency);
}
void SaveManager::SaveRegularCurrency(int _currency) {
  AddTo(kRegularCurrencyKey, _currency);
}
int SaveManager::LoadRegularCurrency() {
  return PlayerPrefs::GetInt(kRegularCurrencyKey);
}

void SaveManager::SaveTotalPremiumCurrency(int _totalCurrency) {
  PlayerPrefs::SetInt(kPremiumCurrencyKey, _totalCurrency);
}
void SaveManager::SavePremiumCurrency(int _currency) {
  AddTo(kPremiumCurrencyKey, _currency);
}
int SaveManager::LoadPremiumCurrency() {
  return PlayerPrefs::GetInt(kPremiumCurrencyKey);
}

void SaveManager::SaveTotalLevelCurrency(int _totalCurrency) {
  PlayerPrefs::SetInt(kLevelCurrencyKey, _totalCurrency);
}
void SaveManager::SaveLevelCurrency(int _currency) {
  AddTo(kLevelCurrencyKey, _currency);
}
int SaveManager::LoadLevelCurrency() {
  return PlayerPrefs::GetInt(kLevelCurrencyKey);
}

void SaveManager::SaveTotalCurrency(Currency _currency, int _totalCurrency) {
  PlayerPrefs::SetInt(CurrencyKey(_currency), _totalCurrency);
}

void SaveManager::SaveCurrency(Currency _currency, int _currencyStep) {
  // Loading first also creates a missing entry, so the step is then added to a stored 0.
  int loaded = LoadCurrency(_currency);
  PlayerPrefs::SetInt(CurrencyKey(_currency), WrappingAdd(_currencyStep, loaded));
}

int SaveManager::LoadCurrency(Currency _currency) {
  std::string key = CurrencyKey(_currency);
  if (!PlayerPrefs::HasKey(key)) SaveTotalCurrency(_currency, 0);
  return PlayerPrefs::GetInt(key);
}

void SaveManager::SaveCurrentLevel(int _level) {
  PlayerPrefs::SetInt(kCurrentLevelKey, _level);
}

int SaveManager::LoadCurrentLevel() {
  if (!PlayerPrefs::HasKey(kCurrentLevelKey)) PlayerPrefs::SetInt(kCurrentLevelKey, 0);
  return PlayerPrefs::GetInt(kCurrentLevelKey);
}

void SaveManager::SavePlayerExperience(float _step) {
  if (!PlayerPrefs::HasKey(kPlayerExperienceKey)) PlayerPrefs::SetFloat(kPlayerExperienceKey, 0);
  PlayerPrefs::SetFloat(kPlayerExperienceKey, PlayerPrefs::GetFloat(kPlayerExperienceKey) + _step);
}

float SaveManager::LoadPlayerExperience() {
  if (!PlayerPrefs::HasKey(kPlayerExperienceKey)) PlayerPrefs::SetFloat(kPlayerExperienceKey, 0);
  return PlayerPrefs::GetFloat(kPlayerExperienceKey);
}

void SaveManager::SaveSoundVolume(float _volume) {
  PlayerPrefs::SetFloat(kSoundVolumeKey, Volume(_volume));
}

float SaveManager::LoadSoundVolume() {
  // The default of 1 covers a missing key, and the filter covers a stored value out of range: 2.5
  // reads as 1 while the entry keeps 2.5.
  return Volume(PlayerPrefs::GetFloat(kSoundVolumeKey, 1));
}

}  // namespace game
