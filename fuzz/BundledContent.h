// The bundled levels as the main scene is built from them, loaded once per fuzzing process
// (without sounds: a silent game), for the targets that start the game on their input.
#pragma once

#include "game/scene/MainScene.h"

namespace fuzz {

const game::GameContent& BundledContent();

}  // namespace fuzz
