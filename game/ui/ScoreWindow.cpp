/*
 * Drives the end of a level: Show prepares the labels and the currency counter, IEShow plays the
 * window in and grants the reward, and CompleteLevel leads on to the next level or back to the
 * first. The reward is tied to the level index in rewardedLevel_, so showing the window again in
 * the same level does not pay twice. The fade window and the counter are looked up through
 * UIManager at each use, and a missing one skips its step.
 */
#include "game/ui/ScoreWindow.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/main/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SceneIndex.h"
#include "game/core/UIManager.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ParticleMod.h"

namespace game {

namespace {

constexpr float kCountStartsAfterCoins = 0.25f;  // seconds after the coins leave
// The reward is granted with no delay between its steps: the stored amounts change in the
// frame the panel shows, so leaving the window at once (after the last level the scene
// reloads and this window's routines end) loses nothing; the counter still counts up as the
// coins arrive.
constexpr float kRewardDelay = 0;

FadeWindow* Fade() {
  return UIManager::instance ? UIManager::instance->fadeWindow.get() : nullptr;
}

CurrencyCounter* Counter() {
  return UIManager::instance ? UIManager::instance->normalCurrencyCounter.get() : nullptr;
}

// Closes the score window under a full fade whose mid-action does nothing.
void CloseUnderFade() {
  FadeWindow* fade = Fade();
  // Replaces an action set earlier and not yet run, which would otherwise run under this fade.
  if (fade) fade->midAction = [] {};
  if (UIManager::instance && UIManager::instance->scoreWindow)
    UIManager::instance->scoreWindow->Hide(true);
  if (fade) fade->Show(true);
}

}  // namespace

void ScoreWindow::Show(bool _useRoutine) {
  Setup();
  if (CurrencyCounter* counter = Counter()) {
    // The label is set to the stored amount before the counter shows, so the later count starts
    // from a figure the player has already seen.
    if (counter->txtCurrency)
      counter->txtCurrency->text = std::to_string(SaveManager::LoadCurrency(counter->myCurrrency));
    counter->Show(true);
  }
  Window::Show(_useRoutine);
}

void ScoreWindow::Setup() {
  if (confetti) confetti->SetActive(false);
  if (btnNext) btnNext->interactable = true;
  if (txtReward) txtReward->text = std::to_string(reward);
}

Routine ScoreWindow::IEShow() {
  if (confetti) confetti->SetActive(true);
  co_await WaitForSeconds(startDelay);
  Audio::PlayOneShot(showSound);
  co_await StartCoroutine(Window::IEShow());
  co_await WaitForSeconds(subWindowDelay);
  if (subWindow) subWindow->SetBool(kIsShown, true);
  if (!rewardGranted()) StartCoroutine(IEGrantReward(kRewardDelay));
}

void ScoreWindow::Hide(bool _useRoutine) {
  Window::Hide(_useRoutine);
  if (subWindow) subWindow->SetBool(kIsShown, false);
  if (CurrencyCounter* counter = Counter()) counter->Hide(true);
}

void ScoreWindow::CompleteLevel() {
  // Blocks a second press while the change of level is under way; Setup enables the button again
  // at the next Show.
  if (btnNext) btnNext->interactable = false;
  if (FadeWindow* fade = Fade()) fade->Hide(true);
  LevelManager* levels = LevelManager::instance.get();
  // The size is cast before 1 is taken off, so an empty list gives -1 instead of wrapping round.
  // With three levels, index 1 gives 2 <= 2 and goes on to the magazine; index 2 gives 3 <= 2 and
  // starts over.
  if (levels && LevelManager::currentLevel + 1 <= static_cast<int>(levels->levels.size()) - 1) {
    StartCoroutine(levels->IE_FadeToMagazine());
    return;
  }
  LevelManager::currentLevel = 0;
  if (ScrapbookManager* scrapbook =
          GameManager::instance ? GameManager::instance->scrapManager.get() : nullptr) {
    scrapbook->currentPage = -1;
    scrapbook->StartCoroutine(scrapbook->TurnToPage(-1));
    if (scrapbook->anim) scrapbook->anim->SetInteger(ScrapbookManager::kPage, -1);
  }
  SceneManager::LoadScene(kMainSceneIndex);
}

bool ScoreWindow::rewardGranted() const {
  return rewardedLevel_ == LevelManager::currentLevel;
}

Routine ScoreWindow::IEGrantReward(float _delay) {
  // Marked before the first wait, so an IEShow that finishes during the waits finds the reward
  // already granted.
  rewardedLevel_ = LevelManager::currentLevel;
  if (moneyParticles) moneyParticles->MoveParticles();
  co_await WaitForSeconds(_delay);
  if (CurrencyCounter* counter = Counter()) {
    // The count waits for the coins to be captured and a little longer: a startDelay of 1 gives
    // 1.25 seconds, and without particles it is 0.25.
    float countDelay = (moneyParticles ? moneyParticles->startDelay : 0) + kCountStartsAfterCoins;
    counter->ChangeCurrency(reward, countDelay);
  }
  SaveManager::SaveCurrentLevel(WrappingAdd(SaveManager::LoadCurrentLevel(), 1));
  co_await WaitForSeconds(_delay);
}

Routine ScoreWindow::IECompleteLevel(float _delay) {
  co_await StartCoroutine(IEGrantReward(_delay));
  CloseUnderFade();
}

void ScoreWindow::Retry() {
  CloseUnderFade();
}

}  // namespace game
