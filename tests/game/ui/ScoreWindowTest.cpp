/*
 * Plays the end of a level through a small but complete scene: the score window appears, the
 * reward is stored, coins fly to the counter, and the player goes on, retries or starts the game
 * over. Show(true) runs the timed sequence and Show(false) skips it, so tests that need just an
 * open window use the latter. Managers are reached through their static instance, and the saved
 * currency and level are read through SaveManager. The current level is static and outlives an
 * engine, so the fixture resets it around each test. Delays are checked in frames of a sixtieth of
 * a second.
 */
#include "game/ui/ScoreWindow.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/main/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/scene/MainScene.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ParticleMod.h"

namespace game {
namespace {

// Returns a new controller that merely declares the shown bool; it does not set it, so a window or
// panel using it starts hidden.
std::shared_ptr<AnimatorController> Shown() {
  auto controller = std::make_shared<AnimatorController>("Window");
  controller->AddBool(Window::kIsShown);
  return controller;
}

// Gives a window of any type the animator that holds its shown state. Other fields are left to the
// caller, which must fill them before the window is used.
template <class W>
W* MakeWindow(const char* name) {
  GameObject* object = GameObject::Create(name);
  auto* window = object->AddComponent<W>();
  window->anmtrWindow = object->AddComponent<Animator>();
  window->anmtrWindow->SetController(Shown());
  return window;
}

// The score window with what it calls into: the registries, a fade window, the currency
// counter with its coins, a scrapbook and three levels. Built as scene 0, so starting the game
// over builds it anew.
void BuildScene(int& builds) {
  ++builds;
  auto* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
  auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  // Three levels make index 2 the last one, which the test of starting over relies on.
  for (int i = 0; i < 3; ++i) levels->levels.push_back(std::make_shared<Level>());
  auto* game = GameObject::Create("GameManager")->AddComponent<GameManager>();
  GameObject* book = GameObject::Create("Scrapbook");
  auto* scrapbook = book->AddComponent<ScrapbookManager>();
  scrapbook->anim = book->AddComponent<Animator>();
  auto controller = std::make_shared<AnimatorController>("Book");
  // The page starts at -1, the value the scrapbook must return to when the game starts over.
  controller->AddInteger(ScrapbookManager::kPage, -1);
  scrapbook->anim->SetController(controller);
  game->scrapManager = scrapbook;

  auto* fade = MakeWindow<FadeWindow>("Fade");
  fade->image = fade->gameObject()->AddComponent<Image>();
  // Half of 0.2 s is 6 frames, so with the one-frame wait the mid-action of a fade runs 7 frames
  // after it starts.
  fade->fadeTime = 0.2f;
  ui->fadeWindow = fade;
  auto* counter = MakeWindow<CurrencyCounter>("Counter");
  counter->txtCurrency = counter->gameObject()->AddComponent<Text>();
  ui->normalCurrencyCounter = counter;

  auto* score = MakeWindow<ScoreWindow>("Score");
  score->startDelay = 0.5f;
  score->txtReward = GameObject::Create("Reward", score->transform())->AddComponent<Text>();
  score->btnNext = GameObject::Create("Next", score->transform())->AddComponent<Button>();
  GameObject* panel = GameObject::Create("Panel", score->transform());
  // The panel has an animator of its own, so it can stay hidden while the window around it is
  // shown.
  score->subWindow = panel->AddComponent<Animator>();
  score->subWindow->SetController(Shown());
  score->confetti = GameObject::Create("Confetti", score->transform());
  GameObject* coins = GameObject::Create("Coins");
  coins->AddComponent<ParticleSystem>();
  auto* mod = coins->AddComponent<ParticleMod>();
  // Equal limits leave nothing to chance: a run emits exactly 3 coins.
  mod->numParticlesLimits = {3, 3};
  mod->startDelay = 0.5f;
  // The coins fly to the counter, whose number waits for them before it goes up.
  mod->target = counter->transform();
  score->moneyParticles = mod;
  ui->scoreWindow = score;
}

class ScoreWindowTest : public ::testing::Test {
 protected:
  ScoreWindowTest() {
    LevelManager::currentLevel = 0;
    // The scene is registered before it is loaded, and the callback keeps a reference to the
    // builds member, which goes to 1 here and to 2 if the game starts over.
    engine.RegisterScene(kMainSceneIndex, [this](Scene&) { BuildScene(builds); });
    engine.LoadSceneNow(kMainSceneIndex);
    engine.log().SetSink([](LogLevel, std::string_view) {});
    Frames(1);
  }
  ~ScoreWindowTest() override { LevelManager::currentLevel = 0; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Engine::kFixedStep);
  }
  // Looked up anew on each call, so it gives the window of the current scene even after a rebuild.
  // A reference kept from before a rebuild would not.
  ScoreWindow& score() { return *UIManager::instance->scoreWindow; }
  bool panelShown() { return score().subWindow->GetBool(Window::kIsShown); }
  int stored() { return SaveManager::LoadCurrency(Currency::Regular); }

  Engine engine;
  int builds = 0;
};

TEST_F(ScoreWindowTest, ShowWithoutTheRoutineShowsOnlyTheWindow) {
  score().reward = 250;
  score().confetti->SetActive(true);
  score().btnNext->interactable = false;
  score().Show(false);
  EXPECT_TRUE(score().isShown());
  EXPECT_FALSE(score().confetti->activeSelf());
  EXPECT_TRUE(score().btnNext->interactable);
  EXPECT_EQ(score().txtReward->text, "250");
  // 120 frames are far more than the 46 the timed sequence needs to reach the panel, so a routine
  // started by mistake would show up here.
  Frames(120);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(score().rewardGranted());
  EXPECT_EQ(stored(), 0);
}

TEST_F(ScoreWindowTest, ShowPlaysConfettiThenTheWindowThenThePanelAndGrantsTheReward) {
  SaveManager::SaveTotalCurrency(Currency::Regular, 40);
  CurrencyCounter& counter = *UIManager::instance->normalCurrencyCounter;
  score().Show(true);
  EXPECT_TRUE(score().confetti->activeSelf()) << "confetti first";
  EXPECT_FALSE(score().isShown());
  EXPECT_TRUE(counter.isShown()) << "the counter comes with the window";
  EXPECT_EQ(counter.txtCurrency->text, "40") << "showing what is stored";
  Frames(30);  // startDelay 0.5 s
  EXPECT_TRUE(score().isShown());
  EXPECT_FALSE(panelShown());
  Frames(16);  // the base routine's frame, then 0.25 s
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(score().rewardGranted());
  // 40 stored before plus a reward of 100, which the test leaves at its default.
  EXPECT_EQ(stored(), 140) << "the reward is stored as the panel shows";
  EXPECT_EQ(SaveManager::LoadCurrentLevel(), 1) << "and the level counter advances";
  EXPECT_EQ(score().moneyParticles->pSystem->particleCount(), 3) << "the coins are out";
  EXPECT_EQ(counter.txtCurrency->text, "40") << "the count waits for the coins";
  // The first 30 frames are the coins' 0.5 s start delay; the other 76 leave time for the coins to
  // land and the number to count up.
  Frames(30 + 15 + 61);
  EXPECT_EQ(counter.txtCurrency->text, "140");
}

// A store file may hold any int: the largest currency and level counter wrap round as the
// saves' increments do, and the counter counts to what was stored.
TEST_F(ScoreWindowTest, SavesAtTheLargestIntWrapRoundAsTheSavesAdd) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  SaveManager::SaveTotalCurrency(Currency::Regular, kLargest - 50);
  SaveManager::SaveCurrentLevel(kLargest);
  score().Show(true);
  Frames(30 + 16);
  ASSERT_TRUE(score().rewardGranted());
  // Adding 100 to the largest int less 50 goes 50 past the largest. The first step past it lands
  // on the smallest int and the other 49 count up from there.
  EXPECT_EQ(stored(), std::numeric_limits<int>::min() + 49);
  EXPECT_EQ(SaveManager::LoadCurrentLevel(), std::numeric_limits<int>::min());
  Frames(30 + 15 + 61);
  EXPECT_EQ(UIManager::instance->normalCurrencyCounter->txtCurrency->text,
            std::to_string(std::numeric_limits<int>::min() + 49));
}

TEST_F(ScoreWindowTest, TheWindowIsHeardAsItPlaysInAfterTheConfetti) {
  engine.audio().RecordStarts(true);
  score().showSound = std::make_shared<const AudioClip>("score_window", 100, std::vector<float>(4));
  score().Show(false);
  EXPECT_TRUE(engine.audio().started().empty()) << "shown at once, without its routine: silent";
  score().Hide(false);
  const uint64_t shown = engine.clock().frameCount;
  score().Show(true);
  Frames(60);
  ASSERT_EQ(engine.audio().started().size(), 1u);
  EXPECT_EQ(engine.audio().started()[0].frame, shown + 30) << "after the 0.5 s start delay";
}

TEST_F(ScoreWindowTest, TheRewardIsGrantedOncePerLevelHoweverOftenTheWindowShows) {
  for (int i = 0; i < 3; ++i) {
    score().Show(true);
    // The reward comes 46 frames after Show, so 60 let each showing go past the point where it
    // would be granted again.
    Frames(60);
    score().Hide(true);
    Frames(5);
  }
  EXPECT_EQ(stored(), 100);
  EXPECT_EQ(SaveManager::LoadCurrentLevel(), 1);
  // A new current level makes the reward due again, so the total goes from 100 to 200 and the
  // saved counter from 1 to 2.
  LevelManager::currentLevel = 1;
  score().Show(true);
  Frames(60);
  EXPECT_EQ(stored(), 200);
  EXPECT_EQ(SaveManager::LoadCurrentLevel(), 2);
}

TEST_F(ScoreWindowTest, HideTakesThePanelAtOnceAndTheCounterWithIt) {
  score().Show(true);
  Frames(60);
  ASSERT_TRUE(panelShown());
  for (bool routine : {false, true}) {
    score().Show(false);
    // Show(false) leaves the panel hidden, so its bool is set by hand; otherwise the check after
    // Hide would pass without Hide doing anything to it.
    score().subWindow->SetBool(Window::kIsShown, true);
    score().Hide(routine);
    EXPECT_FALSE(score().isShown());
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(UIManager::instance->normalCurrencyCounter->isShown());
  }
}

TEST_F(ScoreWindowTest, NextFadesToTheNextLevelOnceAndItsButtonGoesDead) {
  FadeWindow& fade = *UIManager::instance->fadeWindow;
  fade.Show(false);  // the dim backdrop
  score().Show(true);
  Frames(60);
  score().CompleteLevel();
  EXPECT_FALSE(score().btnNext->interactable);
  EXPECT_FALSE(fade.isShown()) << "the backdrop goes";
  Frames(6);  // 0.1 s
  EXPECT_TRUE(fade.isShown()) << "the fade back to the magazine";
  // The fade's mid-action is due 7 frames after it starts, so 20 more are enough for the level to
  // have moved on.
  Frames(20);
  EXPECT_EQ(LevelManager::currentLevel, 1) << "its mid-action moved on a level";
  EXPECT_FALSE(score().isShown());
  // Going on to the next level keeps the scene; it is built again just when the game starts over.
  EXPECT_EQ(builds, 1);
}

TEST_F(ScoreWindowTest, NextAfterTheLastLevelStartsTheGameOver) {
  LevelManager::currentLevel = 2;
  ScrapbookManager& scrapbook = *GameManager::instance->scrapManager;
  scrapbook.currentPage = 2;
  score().CompleteLevel();
  // The level and the scrapbook are reset inside the call, while the scene is loaded in the next
  // step. The scrapbook is therefore checked before that step, as the rebuilt scene has one of its
  // own.
  EXPECT_EQ(LevelManager::currentLevel, 0);
  EXPECT_EQ(scrapbook.currentPage, -1);
  EXPECT_EQ(scrapbook.anim->GetInteger(ScrapbookManager::kPage), -1);
  EXPECT_FALSE(scrapbook.b_isTurning);
  Frames(1);
  EXPECT_EQ(builds, 2) << "scene 0 is loaded again";
}

TEST_F(ScoreWindowTest, RetryClosesUnderAFadeAndChangesNothingElse) {
  SaveManager::SaveTotalCurrency(Currency::Regular, 70);
  LevelManager::currentLevel = 1;
  FadeWindow& fade = *UIManager::instance->fadeWindow;
  bool ran = false;
  // A leftover action that would be noticed if it ran: Retry must put its own in place before it
  // starts the fade.
  fade.midAction = [&ran] { ran = true; };
  score().Show(false);
  score().Retry();
  EXPECT_FALSE(score().isShown());
  EXPECT_TRUE(fade.isShown());
  Frames(40);
  EXPECT_FALSE(ran) << "its mid-action was replaced by one that does nothing";
  EXPECT_FALSE(fade.isShown());
  EXPECT_EQ(LevelManager::currentLevel, 1);
  EXPECT_EQ(stored(), 70);
  // The scene started at page -1 and level 1 was set above, so equal values here show that Retry
  // neither advances nor resets anything.
  EXPECT_EQ(GameManager::instance->scrapManager->currentPage, -1);
}

TEST_F(ScoreWindowTest, TheRewardRoutineGrantsThenClosesTheWindowUnderAFade) {
  score().Show(false);
  // Started directly, without Show's sequence, so the 0.5 s passed in is the whole wait: the coins
  // come out at once and the reward is stored 30 frames later.
  Coroutine routine = score().StartCoroutine(score().IECompleteLevel(0.5f));
  EXPECT_EQ(score().moneyParticles->pSystem->particleCount(), 3);
  EXPECT_EQ(stored(), 0);
  Frames(30);
  EXPECT_EQ(stored(), 100);
  EXPECT_EQ(SaveManager::LoadCurrentLevel(), 1);
  EXPECT_TRUE(score().isShown());
  // The window stays open for a while after the grant. By 30 frames more the routine has closed it
  // and ended, with the fade it started still covering the screen.
  Frames(30);
  EXPECT_TRUE(routine.done());
  EXPECT_FALSE(score().isShown());
  EXPECT_TRUE(UIManager::instance->fadeWindow->isShown());
}

}  // namespace
}  // namespace game
