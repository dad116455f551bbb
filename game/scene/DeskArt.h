// The desk under the magazine, painted in code (SceneArt, scene_parts::PaintDesk): planks of
// warm wood with a wavy grain and dark seams, tileable both ways so the desk quad can repeat it.
#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

namespace game::desk_art {

// `size` pixels square, `planks` planks across it; grain from `light` to `dark`.
engine::TexturePtr Wood(int size, int planks, engine::Color light, engine::Color dark);

}  // namespace game::desk_art
