// The text of the level files as the asset generator and `scrapbook levels add-picture` write
// them: a level file with one picture a line (positions and scales to four decimals, an unset
// scale as [0, 0, 0]), and the level index. One writer, so every tool writes the same layout.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace game {

struct LevelFilePicture {
  int id = 0;
  std::string sticker;  // the image, relative to the assets folder
  engine::Vector3 position;
  engine::Vector3 scale;  // all zero: the default scale of the image
};

struct LevelFilePage {
  std::string pageTexture, pageAlpha;
  std::vector<LevelFilePicture> stickers;
};

std::string LevelFileText(const std::vector<LevelFilePage>& pages,
                          const std::vector<int>& stickersOnLevel);
std::string LevelIndexText(const std::vector<std::string>& levelFiles);

}  // namespace game
