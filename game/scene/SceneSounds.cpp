#include "game/scene/SceneSounds.h"

#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ScoreWindow.h"

namespace game {

void HandOutSounds(const GameSounds& sounds, LevelManager& levels, UIManager& ui) {
  levels.pageTurnSound = sounds.pageTurn;
  if (levels.stickerTemplate)
    if (auto* picture = levels.stickerTemplate->GetComponent<StickerBehaviour>())
      picture->peelSound = sounds.peel;
  if (ui.fadeWindow) ui.fadeWindow->fadeSound = sounds.fade;
  if (ui.scoreWindow) ui.scoreWindow->showSound = sounds.scoreWindow;
  if (ui.normalCurrencyCounter) ui.normalCurrencyCounter->countSound = sounds.coins;
}

}  // namespace game
