// The outcome of loading a texture file: the shared texture, or what is wrong with the file.
// Returned by the PNG decoder and the texture cache; the level loader turns a refusal into a
// line that names the level file and the field.
#pragma once

#include "engine/assets/FileLoad.h"
#include "engine/assets/Texture2D.h"

namespace engine {

struct TextureLoad : FileLoad {
  TexturePtr texture;       // null when the file was refused
  bool overBudget = false;  // refused only because the cache's texture budget is spent

  bool ok() const { return texture != nullptr; }
};

}  // namespace engine
