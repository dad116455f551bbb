// The scrapbook's looks, painted in code with the game's content (SceneArt): the cloth cover
// with its stitched border and label, the patterned endpaper inside it, the pages (cream, a
// faint dot grid, shaded towards the spine) and the cork tray the stickers wait in. Opaque,
// sized in pixels; the scene stretches them over their quads.
#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

namespace game::book_art {

engine::TexturePtr Cover(int width, int height, engine::Color cloth, engine::Color label);
engine::TexturePtr Endpaper(int width, int height, engine::Color paper, engine::Color dots);
// The spine is on the left edge of the picture.
engine::TexturePtr Paper(int width, int height, engine::Color paper);
engine::TexturePtr Tray(int width, int height, engine::Color cork);

}  // namespace game::book_art
