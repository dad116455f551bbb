// The recipes of the game's sound effects, one function each, and the table that names the
// file each one is written to (the files the game loads, game/core/GameSounds.h).
#pragma once

#include <string_view>

#include "tools/generate_sounds/Synth.h"

namespace tools {

struct Recipe {
  std::string_view file;  // relative to the assets folder
  synth::Samples (*make)();
};

// Null when no recipe makes `file`.
const Recipe* FindRecipe(std::string_view file);

}  // namespace tools
