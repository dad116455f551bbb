// The screen a touch script and the state file speak: 1080 x 1920 points with the origin at the
// bottom left, stretched over whatever screen the game has (the headless one is exactly it; a
// window's is scaled). The state reports give every position in it, so a script can aim at
// what they report, headless or in the window.
#pragma once

#include "engine/math/Vector.h"

namespace game {

// A point of the engine's screen, in pixels, in the touch script's space.
engine::Vector2 ScriptPoint(engine::Vector2 pixels);

}  // namespace game
