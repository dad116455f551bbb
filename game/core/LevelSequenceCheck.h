// Checks the levels of a catalogue as one scene plays them, in order: the magazine is built
// once from the first level and reused, so every level must fit the built pages, and pictures
// cut out in one level are gone in the next. Used by the loader (so play and `scrapbook levels
// check` refuse the same folders) and the tests.
#pragma once

#include <vector>

#include "game/core/LevelLoader.h"
#include "game/core/LevelProblem.h"

namespace game {

// The invariants, level by level, errors where a player would be stuck:
// - the level has the page count of the first level (page turns use the current level's count);
// - it requests at least one picture (a level with none can never end);
// - every id it requests is on the built pages (only built pictures can be cut out);
// - enough of the built pictures with each id are still uncut when the level starts (the line
//   names the levels that cut the others);
// - the HUD and the tray show each request with the image of the first picture with its id on
//   the level's own pages: one must be there, and it must look like a picture still to cut.
// And a warning where the level's pictures are all on one page: the player never turns one.
//
// The simulation plays each level as intended: every entry of stickersOnLevel, duplicates
// included, cuts one uncut picture with that id, the first in page order then in the page's
// picture order. Which of two pictures with the same id is cut does not change any count, so
// the outcome holds for every order of play in which the player cuts what the level asks for.
LevelProblems CheckLevelSequence(const std::vector<LoadedLevel>& levels,
                                 const PictureNames& names = {});

// Where each level's requests are cut, played as CheckLevelSequence plays them: for each level,
// the page each entry of its stickersOnLevel is cut from (-1 where none is left to cut).
std::vector<std::vector<int>> PagesCutFrom(const std::vector<LoadedLevel>& levels);

// Plays the first two levels, the ones a new player's tutorial guides, as the tutorial does:
// it shows page 0 alone under a dim backdrop and points at the first picture there that the
// level asks for; after that cut it says the next image is on another page and shows a swipe
// forward, and on the pages the swipes bring, one by one, points at the first picture still
// asked for (a page with nothing to find asks for the swipe again). An error where page 0
// holds nothing to point at: swipes are held back, so a new player can do nothing. A warning
// where what is left lies on the page of the cut or behind it: the player is led forward to
// the last page, where a swipe bounces, and must find it unguided. Requests that cannot be cut
// at all are CheckLevelSequence's to report.
LevelProblems CheckTutorialLevels(const std::vector<LoadedLevel>& levels,
                                  const PictureNames& names = {});

}  // namespace game
