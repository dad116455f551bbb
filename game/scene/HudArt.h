// The HUD's small pictures, painted in code with the game's content (SceneArt): a rounded
// panel, a dot (empty ring or full disc), the tick mark, the two phase pictures (a dashed
// cut-out frame for the magazine, a pinned page for the scrapbook), the tutorial's pointing
// hand, and the score window's star and gold coin. White or coloured, anti-aliased.
#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

namespace game::hud_art {

engine::TexturePtr Panel(int width, int height, int radius);
// A square panel's picture with the radius of its corners in its pixels: what a panel drawn in
// nine slices needs (scene_parts::AddPanel).
struct PanelArt {
  engine::TexturePtr texture;
  int radius = 0;
};
PanelArt SquarePanel(int size, int radius);
engine::TexturePtr Dot(int size, bool full, engine::Color color);
engine::TexturePtr Tick(int size, engine::Color color);
engine::TexturePtr CutoutPhase(int size);
engine::TexturePtr PastePhase(int size);
// A hand pointing up with its index finger, in `fill` with an `outline` around it. The
// fingertip is at kHandTip of the image (fractions of its width and height).
engine::TexturePtr Hand(int size, engine::Color fill, engine::Color outline);
inline constexpr float kHandTipX = 0.4f;
inline constexpr float kHandTipY = 0.95f;
// A five-pointed star with a darker rim.
engine::TexturePtr Star(int size, engine::Color color);
// A gold coin: rim, face and a raised star, lit from the top left.
engine::TexturePtr Coin(int size);

}  // namespace game::hud_art
