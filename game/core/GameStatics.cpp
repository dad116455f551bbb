#include "game/core/GameStatics.h"

#include <vector>

#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/tutorial/DialogueBoxUI.h"
#include "game/tutorial/GameTutorial.h"

namespace game {

// Every static of the game classes, at its launch value. ResetGameStatics below assigns each
// the same value: a static with no initializer launches as `{}`.
int LevelManager::currentLevel = 0;
int LevelManager::currentPage = 0;
int LevelManager::startLevel = 0;
std::vector<LevelManager::StickerStruct> LevelManager::selectedStickers;
Ref<LevelManager> LevelManager::instance;
bool LevelManager::b_canSwipe = false;
bool LevelManager::_changingPage = false;
Ref<GameManager> GameManager::instance;
Ref<UIManager> UIManager::instance;
bool GameTutorial::canClick = false;
bool ScrapbookManager::b_canDrag = false;
float DialogueBoxUI::txtSpeed = 0;

void ResetGameStatics() {
  LevelManager::currentLevel = 0;
  LevelManager::currentPage = 0;
  LevelManager::startLevel = 0;
  LevelManager::selectedStickers = {};
  LevelManager::instance = {};
  LevelManager::b_canSwipe = false;
  LevelManager::_changingPage = false;
  GameManager::instance = {};
  UIManager::instance = {};
  GameTutorial::canClick = false;
  ScrapbookManager::b_canDrag = false;
  DialogueBoxUI::txtSpeed = 0;
}

}  // namespace game
