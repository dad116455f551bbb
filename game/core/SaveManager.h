// What the game keeps between runs, over the engine's preference store: the three
// currencies, the level counter, the player's experience, the tutorial flags and the sound
// volume. Static
// operations only; it holds nothing itself. This is the one place the store's keys live.
// Used by the currency counter, the score window, the tutorial and LevelManager.
#pragma once

#include <string_view>

#include "game/core/Currency.h"

namespace game {

// a + b as the saves add amounts: wrapped around as 32-bit integers do, never overflowing. A
// saved value may be anything a store file held, the largest int included.
int WrappingAdd(int a, int b);

class SaveManager {
 public:
  SaveManager() = delete;

  static constexpr std::string_view kRegularCurrencyKey = "RegularCurrency";
  static constexpr std::string_view kPremiumCurrencyKey = "PremiumCurrency";
  static constexpr std::string_view kLevelCurrencyKey = "LevelCurrency";
  static constexpr std::string_view kCurrentLevelKey = "CurrentLevel";
  static constexpr std::string_view kPlayerExperienceKey = "PlayerExperience";
  static constexpr std::string_view kSoundVolumeKey = "SoundVolume";

  // [Tutorial flags] The key is the tutorial's name ("GameTutorial_1", "GameTutorial_2");
  // a flag is done only when it holds exactly 1.
  static void SaveTutorialState(std::string_view _tutorial, bool _isDone);
  static bool IsTutorialDone(std::string_view _tutorial);

  // [Per currency] Save...: adds to the stored value; SaveTotal...: replaces it. Load...
  // reads it, 0 when missing, and writes nothing.
  static void SaveTotalRegularCurrency(int _totalCurrency);
  static void SaveRegularCurrency(int _currency);
  static int LoadRegularCurrency();
  static void SaveTotalPremiumCurrency(int _totalCurrency);
  static void SavePremiumCurrency(int _currency);
  static int LoadPremiumCurrency();
  static void SaveTotalLevelCurrency(int _totalCurrency);
  static void SaveLevelCurrency(int _currency);
  static int LoadLevelCurrency();

  // [Any currency] The same keys as above. LoadCurrency stores 0 under a missing key first.
  static void SaveTotalCurrency(Currency _currency, int _totalCurrency);
  static void SaveCurrency(Currency _currency, int _currencyStep);
  static int LoadCurrency(Currency _currency);

  // [Level counter and experience] Each Load (and SavePlayerExperience) stores 0 under a
  // missing key first.
  static void SaveCurrentLevel(int _level);
  static int LoadCurrentLevel();
  static void SavePlayerExperience(float _step);
  static float LoadPlayerExperience();

  // [Sound volume] 0 (silent) to 1 (full), clamped on both ways; a missing key (or a value
  // that is not a number) reads as full volume, and reading writes nothing.
  static void SaveSoundVolume(float _volume);
  static float LoadSoundVolume();
};

}  // namespace game
