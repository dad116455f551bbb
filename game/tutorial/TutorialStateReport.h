// The tutorial's part of the game state that --state-out writes (GameStateJson): both stored
// flags, the instruction box (shown or not, and its text), and each hand hint — the three of
// the canvas and the tap hand of any picture — shown or not, with where it is placed on the
// screen (pixels, origin bottom left). The three gates are the state's own fields.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

nlohmann::json TutorialStateJson();

}  // namespace game
