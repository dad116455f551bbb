// The level-complete window. The scrapbook shows it over the dim backdrop when every sticker
// is pasted: confetti, the window plays in, then its inner panel. When the panel is in, the
// level's reward is granted once: coins fly to the currency counter, the stored currency
// grows by `reward` while the counter counts up, and the stored level counter advances. The
// next button fades back to the magazine for the next level or, after the last level, starts
// the game over by reloading the first scene.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/Window.h"

namespace game {

class ParticleMod;

class ScoreWindow : public ComponentOf<ScoreWindow, Window> {
 public:
  int reward = 100;
  float startDelay = 0;          // seconds between the confetti and the window's show
  float currencyDelay = 2;       // seconds; kept for the scene, nothing reads it
  float subWindowDelay = 0.25f;  // seconds between the window's show and the inner panel's
  Ref<Text> txtReward;
  Ref<Button> btnNext;
  Ref<Animator> subWindow;  // the inner panel, on "isShown"
  Ref<ParticleMod> moneyParticles;
  Ref<GameObject> confetti;
  AudioClipPtr showSound;  // heard as the window plays in

  // Setup, then shows the currency counter with the stored amount, then the window.
  void Show(bool _useRoutine) override;
  // Confetti off, the next button interactable, the reward in its label.
  void Setup();
  Routine IEShow() override;
  // Hides the window, the inner panel at once and the currency counter.
  void Hide(bool _useRoutine) override;

  // The next button: once per Setup.
  void CompleteLevel();
  // Flies the coins, adds the reward through the currency counter and advances the stored
  // level (each step `_delay` apart), then closes the window under a fade that does nothing.
  Routine IECompleteLevel(float _delay);
  // Closes the window under a fade; nothing else changes. No control calls it.
  void Retry();

  // Whether this level's reward has been granted.
  bool rewardGranted() const;

 private:
  // The first three steps of IECompleteLevel.
  Routine IEGrantReward(float _delay);

  int rewardedLevel_ = -1;  // the level whose reward was granted
};

}  // namespace game
