// Gives each component of the built main scene the clips it plays: the picture template its
// peel, LevelManager its page turn, the fade window its fade, the score window its fanfare and
// the currency counter its coins. Called once at the end of BuildMainScene, when every object
// it reaches exists; a window the scene does not have is skipped.
#pragma once

#include "game/core/GameSounds.h"

namespace game {

class LevelManager;
class UIManager;

void HandOutSounds(const GameSounds& sounds, LevelManager& levels, UIManager& ui);

}  // namespace game
