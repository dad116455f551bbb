// A strip of sticky tape, painted in code when the colour-pick page is built: translucent
// white with a faint weave and torn zig-zag ends, to be tinted by its material's colour.
#pragma once

#include "engine/assets/Texture2D.h"

namespace game::tape_art {

// `width` × `height` pixels, the strip running along the width.
engine::TexturePtr Tape(int width, int height);

}  // namespace game::tape_art
