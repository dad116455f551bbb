// The 21 magazine pictures, one per StickerRef member: vector shapes with gradients, lettering
// for FUN and YUMMY, each with a white sticker outline and a soft shadow on a transparent
// background. Drawn by generate_assets.
#pragma once

#include <string>
#include <vector>

#include "tools/authoring/Canvas.h"
#include "tools/authoring/Lettering.h"

namespace tools {

struct StickerArt {
  int id;            // the StickerRef value
  std::string file;  // relative to the assets folder
  Canvas image;
};

std::vector<StickerArt> DrawStickers(const Font& font);

}  // namespace tools
