// SaveManager over the engine's prefs: the keys, what a missing key reads as, which
// operations create it, the done flag that only 1 sets, and the read-modify-write increments.

#include "game/core/SaveManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <variant>

#include "engine/main/Engine.h"
#include "engine/prefs/MemoryStoreBackend.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {
namespace {

using Stored = std::optional<std::variant<int, float>>;  // nullopt: the key must be missing

// One table row: run performs the operations on a new engine, result is compared as a double,
// which holds every int and float exactly, and stored lists what the prefs must contain
// afterwards.
struct SaveCase {
  const char* name;
  std::function<double()> run;  // the result of the last operation, or 0 when it has none
  double result;
  // The type held by the variant matters as much as the number: it picks the getter the loop reads
  // the key with, so an int 1 and a float 1 are different expectations.
  std::vector<std::pair<const char*, Stored>> stored;
};

// Each row must start from empty prefs. The row that saves GameTutorial_2 relies on this, since it
// expects GameTutorial_1 to be missing although earlier rows wrote it.
TEST(SaveManagerTest, OperationsReadAndWriteTheirKeys) {
  const SaveCase cases[] = {
      {"LoadCurrency creates the missing key with 0",
       [] { return SaveManager::LoadCurrency(Currency::Premium); },
       0,
       {{"PremiumCurrency", 0}}},
      {"LoadPremiumCurrency writes nothing",
       [] { return SaveManager::LoadPremiumCurrency(); },
       0,
       {{"PremiumCurrency", std::nullopt}}},
      {"SaveCurrency adds to what is stored",
       [] {
         // Starting from a missing key this gives 0 + 100 and then 100 + 100; an overwriting save
         // would end at 100.
         SaveManager::SaveCurrency(Currency::Regular, 100);
         SaveManager::SaveCurrency(Currency::Regular, 100);
         return SaveManager::LoadRegularCurrency();
       },
       200,
       {{"RegularCurrency", 200}}},
      {"a negative step subtracts",
       [] {
         // 5 - 7 is stored as -2, so a balance is not held at zero.
         SaveManager::SaveTotalCurrency(Currency::Level, 5);
         SaveManager::SaveLevelCurrency(-7);
         return SaveManager::LoadCurrency(Currency::Level);
       },
       -2,
       {{"LevelCurrency", -2}}},
      {"increments wrap as 32-bit integers",
       [] {
         // 2147483647 + 1 has to come out as -2147483648. Plain signed addition that overflows is
         // undefined in C++, so this row pins down a defined wrap.
         SaveManager::SaveTotalRegularCurrency(INT_MAX);
         SaveManager::SaveCurrency(Currency::Regular, 1);
         return SaveManager::LoadRegularCurrency();
       },
       INT_MIN,
       {{"RegularCurrency", INT_MIN}}},
      {"both families share the currency keys",
       [] {
         // Calls that take the enumeration and calls named after a currency are mixed on purpose:
         // 4 + 3 is 7, 9 + 1 is 10 and 0 + 2 + 2 is 4. Only the first is returned; the others are
         // checked through the stored keys.
         SaveManager::SaveTotalPremiumCurrency(4);
         SaveManager::SavePremiumCurrency(3);
         SaveManager::SaveTotalCurrency(Currency::Regular, 9);
         SaveManager::SaveRegularCurrency(1);
         SaveManager::SaveCurrency(Currency::Level, 2);
         SaveManager::SaveLevelCurrency(2);
         return SaveManager::LoadCurrency(Currency::Premium);
       },
       7,
       {{"PremiumCurrency", 7}, {"RegularCurrency", 10}, {"LevelCurrency", 4}}},
      {"SaveTotal replaces what is stored",
       [] {
         // The total wins over the earlier 50; an adding save would give 53.
         SaveManager::SaveRegularCurrency(50);
         SaveManager::SaveTotalCurrency(Currency::Regular, 3);
         return SaveManager::LoadCurrency(Currency::Regular);
       },
       3,
       {{"RegularCurrency", 3}}},
      {"a tutorial saved as not done stores 0",
       [] {
         // Saving false writes an explicit 0 and does not leave the key missing.
         SaveManager::SaveTutorialState("GameTutorial_1", false);
         return SaveManager::IsTutorialDone("GameTutorial_1") ? 1.0 : 0.0;
       },
       0,
       {{"GameTutorial_1", 0}}},
      {"a tutorial saved as done stores 1",
       [] {
         SaveManager::SaveTutorialState("GameTutorial_2", true);
         return SaveManager::IsTutorialDone("GameTutorial_2") ? 1.0 : 0.0;
       },
       1,
       {{"GameTutorial_2", 1}, {"GameTutorial_1", std::nullopt}}},
      {"a stored 2 is not done",
       [] {
         // Written past SaveManager, because its own save stores only 0 or 1. The flag is compared
         // with 1, not tested for being nonzero.
         engine::PlayerPrefs::SetInt("GameTutorial_1", 2);
         return SaveManager::IsTutorialDone("GameTutorial_1") ? 1.0 : 0.0;
       },
       0,
       {{"GameTutorial_1", 2}}},
      {"a stored float 1 is not done",
       [] {
         // The entry has the right number but the wrong type. It must neither count as done nor be
         // converted by the reading, so the float is still there afterwards.
         engine::PlayerPrefs::SetFloat("GameTutorial_1", 1.0f);
         return SaveManager::IsTutorialDone("GameTutorial_1") ? 1.0 : 0.0;
       },
       0,
       {{"GameTutorial_1", 1.0f}}},
      {"IsTutorialDone writes nothing",
       [] { return SaveManager::IsTutorialDone("GameTutorial_2") ? 1.0 : 0.0; },
       0,
       {{"GameTutorial_2", std::nullopt}}},
      {"experience starts from 0 and adds",
       [] {
         // 0.5 and 1.0 are exact in binary, so the comparison with 1.0 needs no tolerance.
         SaveManager::SavePlayerExperience(0.5f);
         SaveManager::SavePlayerExperience(0.5f);
         return SaveManager::LoadPlayerExperience();
       },
       1.0,
       {{"PlayerExperience", 1.0f}}},
      {"LoadPlayerExperience creates the missing key with 0.0",
       [] { return SaveManager::LoadPlayerExperience(); },
       0,
       {{"PlayerExperience", 0.0f}}},
      {"LoadCurrentLevel creates the missing key with 0",
       [] { return SaveManager::LoadCurrentLevel(); },
       0,
       {{"CurrentLevel", 0}}},
      {"the score window's advance of the level counter",
       [] {
         // The save replaces the level and the caller does the adding: 0 + 1, then 1 + 1. If the
         // save added as the currency ones do, the second line would store 3.
         SaveManager::SaveCurrentLevel(SaveManager::LoadCurrentLevel() + 1);
         SaveManager::SaveCurrentLevel(SaveManager::LoadCurrentLevel() + 1);
         return SaveManager::LoadCurrentLevel();
       },
       2,
       {{"CurrentLevel", 2}}},
      {"a currency outside the enumeration has a key of its own",
       [] {
         // The key is built from the number itself, and the value does not fall back on the
         // regular currency.
         SaveManager::SaveCurrency(static_cast<Currency>(7), 5);
         return SaveManager::LoadCurrency(static_cast<Currency>(7));
       },
       5,
       {{"7Currency", 5}, {"RegularCurrency", std::nullopt}}},
      {"the sound volume is full until saved, and reading it writes nothing",
       [] { return SaveManager::LoadSoundVolume(); },
       1,
       {{"SoundVolume", std::nullopt}}},
      {"a saved sound volume reads back",
       [] {
         SaveManager::SaveSoundVolume(0.25f);
         return SaveManager::LoadSoundVolume();
       },
       0.25,
       {{"SoundVolume", 0.25f}}},
      {"a sound volume over full is saved as full",
       [] {
         // The limit is applied on writing, so the store itself holds 1 and not 4.
         SaveManager::SaveSoundVolume(4);
         return SaveManager::LoadSoundVolume();
       },
       1,
       {{"SoundVolume", 1.0f}}},
      {"a stored sound volume below silence reads as silence",
       [] {
         // Here the limit is applied on reading: -2 reads as 0, while the stored entry stays as it
         // was.
         engine::PlayerPrefs::SetFloat("SoundVolume", -2);
         return SaveManager::LoadSoundVolume();
       },
       0,
       {{"SoundVolume", -2.0f}}},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The prefs and SaveManager are reached through static calls that take no engine, so one has
    // to be alive before run is called.
    engine::Engine engine;
    EXPECT_EQ(c.run(), c.result);
    for (const auto& [key, expected] : c.stored) {
      SCOPED_TRACE(key);
      // A key that is wrongly present or missing ends the whole test here, later rows included, as
      // there is no value worth comparing.
      ASSERT_EQ(engine::PlayerPrefs::HasKey(key), expected.has_value());
      if (!expected) continue;
      // No row expects -99, so a getter that falls back on its default cannot pass for a match.
      if (const int* i = std::get_if<int>(&*expected)) {
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -99), *i) << "an int";
      } else {
        EXPECT_EQ(engine::PlayerPrefs::GetFloat(key, -99), std::get<float>(*expected)) << "a float";
      }
    }
  }
}

// Saves stay in memory until a frame ends, so both writes below travel in a single commit.
TEST(SaveManagerTest, WhatItSavesReachesTheStoreAtTheEndOfTheFrame) {
  engine::Engine engine;
  // The cast to a reference throws if the engine runs on another kind of backend, so the test
  // cannot go on with a wrong one.
  auto& backend = dynamic_cast<engine::MemoryStoreBackend&>(engine.store().backend());
  SaveManager::SaveCurrency(Currency::Regular, 25);
  SaveManager::SaveTutorialState("GameTutorial_1", true);
  EXPECT_TRUE(backend.committedPrefs().empty()) << "no operation flushes";
  engine.Step(engine::Engine::kFixedStep);
  EXPECT_EQ(backend.commitCount(), 1);
  // Both at and std::get throw, on a missing key and on a value that is not an int, so the type is
  // checked along with the number.
  EXPECT_EQ(std::get<int>(backend.committedPrefs().at("RegularCurrency")), 25);
  EXPECT_EQ(std::get<int>(backend.committedPrefs().at("GameTutorial_1")), 1);
}

}  // namespace
}  // namespace game
