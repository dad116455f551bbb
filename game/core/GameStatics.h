// The game's statics: the fields of the game classes that outlive a scene load, as they do in
// play — the level and page being played, the three gates (taps, swipes, drags), the cut-out
// pictures and the three instance references. They are all defined in GameStatics.cpp, beside
// the one function that puts them back, so a new static is reset where it is made (a test
// fails when one is declared and not reset there).
#pragma once

namespace game {

// Puts every static of the game classes back to its launch value, the state a fresh process
// starts from. Starting the main scene calls it (StartMainScene), so a second scene in the
// same process — the next test, the next benchmark iteration — plays as the first one did.
void ResetGameStatics();

}  // namespace game
