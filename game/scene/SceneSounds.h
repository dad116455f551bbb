// Gives each component of the built main scene the clips it plays: the picture template its
// peel, LevelManager its page turn, the fade window its fade. Called once at the end of
// BuildMainScene, when every object it reaches exists.
#pragma once

#include "game/core/GameSounds.h"

namespace game {

class LevelManager;
class UIManager;

void HandOutSounds(const GameSounds& sounds, LevelManager& levels, UIManager& ui);

}  // namespace game
