// The flights that carry each cut-out into its icon in the HUD: kCutOutFlights cards drawn as
// the pictures are (the picture template's mesh and material), each with its burst of sparks,
// handed to the HUD, which takes them in turn. Called by BuildMainScene once the HUD and the
// picture template exist.
#pragma once

namespace game {

class GameplayWindow;
class Sticker;

void BuildCutOutFlights(GameplayWindow& hud, const Sticker& pictureTemplate);

}  // namespace game
