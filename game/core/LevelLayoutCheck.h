// Checks what a player meets on the built pages and in each level's HUD and tray, without
// playing: where each picture of the magazine (the first level's pages) lies on its page, how
// it looks, whether another covers it, and how many pictures each level asks for. Errors where
// a player would be stuck, warnings where it is a matter of taste. Used by the loader, beside
// the sequence check, so play and `scrapbook levels check` refuse the same folders.
#pragma once

#include <vector>

#include "game/core/LevelLoader.h"
#include "game/core/LevelProblem.h"

namespace game {

// A page is a square of side 1 in its own units, centred on 0, x to the right and y up; a
// picture's stickerPosition is in those units and its quad is 10 × stickerScale.x wide and
// 10 × stickerScale.z tall; z below 0 lies towards the player.
//
// Errors: a picture wholly off its page (no phone's screen shows it: the camera fits the page
// to the screen); one level with or behind its page (the page hides it); a scale that gives it
// no size or turns it over; two pictures of a page that share nine tenths of the smaller (too
// little of it shows to see or touch); a level asking for more pictures than the tray lays out
// on the screen.
// Warnings: a picture hanging past its page's edge, or standing further out of its page than
// the gap to the page above; two pictures that overlap; a picture whose image is not clear at
// its edges (the cut-out shows a rectangle) or whose file is not named after its id; a level
// asking for fewer or more pictures than the HUD and the tray are laid out for; later levels
// whose pages are not the first level's.
LevelProblems CheckLevelLayout(const std::vector<LoadedLevel>& levels,
                               const PictureNames& names = {});

// The most pictures a level may ask for: the tray lays this many stickers out on the screen
// (the next lies off it), and the fewest and most it and the HUD's row are laid out for.
constexpr size_t kMostRequests = 7;
constexpr size_t kFewestRequestsLaidOut = 3;
constexpr size_t kMostRequestsLaidOut = 6;

}  // namespace game
