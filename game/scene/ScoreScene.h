// The end of a level in the main scene: the score window (a panel with three stars and a
// title, an inner panel with the reward and the next button, confetti bursting behind it),
// the currency counter in the top right corner, and the coins that fly from the window to the
// counter's coin. All on a canvas of their own over the fade's backdrop.
#pragma once

#include "game/scene/SceneArt.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/ScoreWindow.h"

namespace game {

struct ScoreInScene {
  ScoreWindow* window;
  CurrencyCounter* counter;
};

ScoreInScene BuildScore(const SceneArt& art);

}  // namespace game
