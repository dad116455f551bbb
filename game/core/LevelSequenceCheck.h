// Checks the levels of a catalogue as one scene plays them, in order: the magazine is built
// once from the first level and reused, so every level must fit the built pages, and pictures
// cut out in one level are gone in the next. Used by `scrapbook levels check` and the tests.
#pragma once

#include <vector>

#include "game/core/LevelLoader.h"
#include "game/core/LevelProblem.h"

namespace game {

// The invariants, level by level:
// - the level has the page count of the first level (page turns use the current level's count);
// - it requests at least one picture (a level with none can never end);
// - every id it requests is on the built pages (only built pictures can be cut out);
// - enough of the built pictures with each id are still uncut when the level starts.
//
// The simulation plays each level as intended: every entry of stickersOnLevel, duplicates
// included, cuts one uncut picture with that id, the first in page order then in the page's
// picture order. Which of two pictures with the same id is cut does not change any count, so
// the outcome holds for every order of play in which the player cuts what the level asks for.
LevelProblems CheckLevelSequence(const std::vector<LoadedLevel>& levels);

// Warns where the first two levels, the ones the tutorial guides, break what it tells the
// player: the first requested picture must be on page 0 (the only page in view), and each
// further one on a later page than the one before ("The next image is on another page").
// Played as CheckLevelSequence plays them; requests that cannot be cut are its to report.
LevelProblems CheckTutorialLevels(const std::vector<LoadedLevel>& levels);

}  // namespace game
