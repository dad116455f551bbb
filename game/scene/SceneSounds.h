// Gives every component of the main scene that plays a sound its clip: the pictures (the
// template and those already built) their peel, wrong tap and stick, the cut-out flights their
// landing, LevelManager its page turn, the fade window its fade, the score window its fanfare
// and the currency counter its coins. It searches the whole scene, templates and inactive
// objects too, so it serves when the scene is built (the last line of BuildMainScene) and when
// the browser's sounds arrive after the first frame. A missing clip is null and plays nothing.
#pragma once

#include "engine/core/Scene.h"
#include "game/core/GameSounds.h"

namespace game {

void HandOutSounds(const GameSounds& sounds, engine::Scene& scene);

}  // namespace game
