// Where the game's bundled assets live: an "assets" folder beside the executable when the game
// is installed that way, else the source tree's assets folder this build was made from.
// Used by the command line (`scrapbook levels check`, play) and the tests.
#pragma once

#include <filesystem>

namespace game {

std::filesystem::path BundledAssetsFolder();

}  // namespace game
