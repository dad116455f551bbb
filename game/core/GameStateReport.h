// The game's state as JSON, for --state-out and the scene tests: the frame, the level (and
// the pictures it asks for, and how many levels there are) and page, the three gates, the tutorial (TutorialStateReport.h),
// the cut-out pictures, every page with its pictures (armed or not, and where each picture's
// centre is on screen), the windows, the scrapbook, and the sound: the volume and the sounds
// started (when the engine records them).
#pragma once

#include <string>

namespace game {

std::string GameStateJson();

}  // namespace game
