// The colour-pick page's state as JSON, for --state-out and its tests: the frame, the region
// colours, the picks in pick order, whether the next pick may come (the tear has played
// through) and the colours the swatch row shows. Colours are "#rrggbbaa".
#pragma once

#include <string>

namespace game {

std::string ColourPickStateJson();

}  // namespace game
