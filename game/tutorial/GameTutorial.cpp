#include "game/tutorial/GameTutorial.h"

#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/scrapbook/ScrapbookManager.h"

namespace game {

void GameTutorial::Start() {
  StartTutorial();
}

void GameTutorial::StartTutorial() {
  if (SaveManager::IsTutorialDone(kFirstTutorial) && SaveManager::IsTutorialDone(kSecondTutorial)) {
    canClick = true;
    ScrapbookManager::b_canDrag = true;
    LevelManager::b_canSwipe = true;
  }
}

}  // namespace game
