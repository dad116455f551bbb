// The game's state as JSON, for --state-out and the scene tests: the frame, the level (and
// the pictures it asks for, and how many levels there are) and page, the three gates, the tutorial
// (TutorialStateReport.h), the cut-out pictures, every page with its pictures (armed or not, and
// where each picture's centre is on screen), the windows (the HUD with its icons and bar, the fade,
// the score window with its inner panel and next button, the currency counter with its label), the
// scrapbook (its open page, turning or not, stickers pasted, every sticker of the phase with
// its place, its tray slot and its page, and the drop area), the saved currency and level, and
// the sound: the volume and the sounds started (when the engine records them).
//
// Every screen position is in the touch script's space, 1080 x 1920 with the origin at the
// bottom left, whatever the window's size: a script can aim at what the file reports. Where a
// page, a window or the scrapbook draws is its "bounds" (the min and max corners of a box round
// all it draws, null when it draws nothing): a hidden window's lie off the screen, a shown
// one's on it. The keys are named in game/core/StateKeys.h; game/core/state.schema.json gives
// each one's type and meaning, and the tests check every state file they write against it.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

std::string GameStateJson();

// The same report as a tree, for a reader in this process (the bot reads it every frame), which
// would otherwise spend most of its time writing the text and parsing it back.
nlohmann::json GameStateTree();

}  // namespace game
