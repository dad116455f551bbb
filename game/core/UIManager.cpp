/*
 * Publishes the registry through the static instance in Awake, then sets the starting visibility
 * in Start, passing over references that are unset.
 */
#include "game/core/UIManager.h"

#include "game/magazine/GameplayWindow.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ScoreWindow.h"

namespace game {

void UIManager::Awake() {
  instance = this;
}

void UIManager::Start() {
  if (normalCurrencyCounter) normalCurrencyCounter->Hide(true);
  if (gameplayWindow) gameplayWindow->Show(true);
  if (scoreWindow) scoreWindow->Hide(true);
}

}  // namespace game
