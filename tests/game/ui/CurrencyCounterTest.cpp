/*
 * Runs a currency counter through whole counts and compares the stored amount with the number on
 * its label. A change is stored before the call returns, while the label starts at the old amount
 * and reaches the new one a second later, after the delay if there is one. The tests therefore
 * check the store right after the call and the label frame by frame. A duration of zero or less
 * skips the count, and a sound may accompany a label that moves.
 */
#include "game/ui/CurrencyCounter.h"

#include <gtest/gtest.h>

#include "engine/main/Engine.h"
#include "game/core/SaveManager.h"

namespace game {
namespace {

class CurrencyCounterTest : public ::testing::Test {
 protected:
  CurrencyCounterTest() {
    GameObject* object = GameObject::Create("Counter");
    counter = object->AddComponent<CurrencyCounter>();
    counter->txtCurrency = object->AddComponent<Text>();
    // A text that is no number shows whether the label has been written at all; the test of the
    // delay relies on it.
    counter->txtCurrency->text = "scene text";
    Frames(1);  // changes come inside a frame, as in play, where the frame time is 1/60 s
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Engine::kFixedStep);
  }
  std::string label() const { return counter->txtCurrency->text; }
  // The labels of every frame until the count has run its course.
  std::vector<int> CountToTheEnd(int frames) {
    // std::stoi throws on a label that is no number, so call this only once a count has written
    // its start.
    std::vector<int> shown;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      shown.push_back(std::stoi(label()));
    }
    return shown;
  }

  Engine engine;
  CurrencyCounter* counter;
};

TEST_F(CurrencyCounterTest, ChangeStoresAtOnceAndCountsUpCutTowardsZero) {
  SaveManager::SaveTotalCurrency(Currency::Regular, 250);
  counter->ChangeCurrency(100);
  EXPECT_EQ(SaveManager::LoadCurrency(Currency::Regular), 350) << "stored before the call returns";
  EXPECT_EQ(label(), "250") << "the start shows inside the call";
  std::vector<int> shown = CountToTheEnd(62);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
  // One second of 1/60 s steps sums to just under 1 in floats: the last step before the
  // end shows 349.99997 cut to 349, never rounded up.
  EXPECT_EQ(shown[59], 349);
  // Index 60 is the 61st frame, the first at which the summed time has passed one second; the end
  // is then written as it is.
  EXPECT_EQ(shown[60], 350);
  EXPECT_EQ(shown[61], 350);
}

TEST_F(CurrencyCounterTest, ChangesInEitherDirectionEndOnTheStoredAmount) {
  struct Case {
    int stored, change, end;
  };
  // 20 - 50 passes zero and ends below it, and a change of 0 still runs a count. 62 frames outlast
  // the 61 of a count, so no case overlaps the one before.
  for (Case c : {Case{250, 100, 350}, Case{100, -50, 50}, Case{20, -50, -30}, Case{7, 0, 7}}) {
    SaveManager::SaveTotalCurrency(Currency::Regular, c.stored);
    counter->ChangeCurrency(c.change);
    EXPECT_EQ(SaveManager::LoadCurrency(Currency::Regular), c.end);
    std::vector<int> shown = CountToTheEnd(62);
    for (size_t i = 1; i < shown.size(); ++i)
      EXPECT_TRUE(c.change < 0 ? shown[i] <= shown[i - 1] : shown[i] >= shown[i - 1]);
    EXPECT_EQ(shown.back(), c.end) << c.stored << " + " << c.change;
  }
}

TEST_F(CurrencyCounterTest, DelayedChangeLeavesTheLabelAloneUntilTheDelayEnds) {
  SaveManager::SaveTotalCurrency(Currency::Regular, 10);
  counter->ChangeCurrency(5, 0.5f);
  EXPECT_EQ(SaveManager::LoadCurrency(Currency::Regular), 15) << "the store does not wait";
  // Half a second is 30 frames: the label is untouched after 29, and the 30th writes 10, the
  // amount before the change, although 15 is already stored.
  Frames(29);
  EXPECT_EQ(label(), "scene text");
  Frames(1);
  EXPECT_EQ(label(), "10");
  Frames(61);
  EXPECT_EQ(label(), "15");
}

TEST_F(CurrencyCounterTest, TotalOfTheSameAmountHoldsTheLabelForTheWholeCount) {
  SaveManager::SaveTotalCurrency(Currency::Regular, 40);
  counter->ChangeTotalCurrency(40);
  EXPECT_EQ(SaveManager::LoadCurrency(Currency::Regular), 40);
  for (int shown : CountToTheEnd(61)) EXPECT_EQ(shown, 40);
  counter->ChangeTotalCurrency(90, 0.1f);
  EXPECT_EQ(SaveManager::LoadCurrency(Currency::Regular), 90);
  // 0.1 s of delay is 6 frames and the count takes 61, so 70 are enough.
  EXPECT_EQ(CountToTheEnd(70).back(), 90);
}

TEST_F(CurrencyCounterTest, NoDurationWritesTheEndInsideTheCall) {
  counter->stepsDuration = 0;
  SaveManager::SaveTotalCurrency(Currency::Regular, 123456789);
  counter->ChangeCurrency(1);
  // At this size a float holds only multiples of 8, so the amount would have shown as 123456792.
  EXPECT_EQ(label(), "123456790") << "written exactly, not through a float";
  // A negative duration is handled like zero, and a total below zero is shown as it is.
  counter->stepsDuration = -1;
  counter->ChangeTotalCurrency(-5);
  EXPECT_EQ(label(), "-5");
}

TEST_F(CurrencyCounterTest, ASecondChangeCountsFromWhatTheFirstStored) {
  SaveManager::SaveTotalCurrency(Currency::Regular, 0);
  counter->ChangeCurrency(100);
  // Twenty of sixty frames bring the label to about a third of the way, so it jumps to 100 when
  // the second change begins.
  Frames(20);
  counter->ChangeCurrency(50);
  EXPECT_EQ(label(), "100") << "the second count starts from the stored 100";
  std::vector<int> shown = CountToTheEnd(70);
  EXPECT_EQ(shown.back(), 150);
  EXPECT_EQ(SaveManager::LoadCurrency(Currency::Regular), 150);
}

TEST_F(CurrencyCounterTest, ACountIsHeardWhileTheLabelMovesAtMostOnceAnInterval) {
  engine.audio().RecordStarts(true);
  counter->countSound = std::make_shared<const AudioClip>("coins", 100, std::vector<float>(4));
  counter->countSoundInterval = 0.1f;
  counter->ChangeTotalCurrency(0);
  CountToTheEnd(62);
  EXPECT_TRUE(engine.audio().started().empty()) << "a count that holds its amount is silent";
  // Remembered so that the sounds' frames can be measured from the change.
  const uint64_t start = engine.clock().frameCount;
  counter->ChangeCurrency(100);
  CountToTheEnd(62);
  const std::vector<StartedSound>& coins = engine.audio().started();
  ASSERT_GE(coins.size(), 9u) << "about one coin every 0.1 s of the 1 s count";
  // The label moves for 60 frames and sounds are at least 6 apart, so ten fit at most, on frames
  // 1, 7 and so on up to 55.
  EXPECT_LE(coins.size(), 10u);
  EXPECT_EQ(coins.front().frame, start + 1) << "heard as soon as the label moves";
  for (size_t i = 1; i < coins.size(); ++i)
    EXPECT_GE(coins[i].frame - coins[i - 1].frame, 6u) << "0.1 s apart at least";
  EXPECT_LT(coins.back().frame, start + 61) << "none once the count has ended";
}

TEST_F(CurrencyCounterTest, APremiumCounterTouchesOnlyThePremiumAmount) {
  counter->myCurrrency = Currency::Premium;
  SaveManager::SaveTotalCurrency(Currency::Regular, 500);
  counter->ChangeCurrency(3);
  // The premium amount is not set beforehand, so 3 also shows that it begins at zero.
  EXPECT_EQ(SaveManager::LoadCurrency(Currency::Premium), 3);
  EXPECT_EQ(SaveManager::LoadCurrency(Currency::Regular), 500);
  EXPECT_EQ(CountToTheEnd(62).back(), 3);
}

}  // namespace
}  // namespace game
