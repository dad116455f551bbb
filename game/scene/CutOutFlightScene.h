// The flights that carry each cut-out into its icon in the HUD: kCutOutFlights cards drawn as
// the pictures are (the picture template's mesh and material), each with its burst of sparks,
// handed to the HUD, which takes them in turn. Called by BuildMainScene once the HUD and the
// picture template exist.
#pragma once

#include "engine/assets/Texture2D.h"

namespace game {

class GameplayWindow;
class Sticker;

// `sparkArt`: the picture of a spark.
void BuildCutOutFlights(GameplayWindow& hud, const Sticker& pictureTemplate,
                        const engine::TexturePtr& sparkArt);

}  // namespace game
