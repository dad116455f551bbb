// The outcome of loading a texture file: the shared texture, or what is wrong with the file.
// Returned by the PNG decoder and the texture cache; the level loader turns a refusal into a
// line that names the level file and the field.
#pragma once

#include <string>

#include "engine/assets/Texture2D.h"

namespace engine {

struct TextureLoad {
  TexturePtr texture;         // null when the file was refused
  std::string file;           // the file as it was asked for
  std::string problem;        // what is wrong with it; empty when the texture loaded
  bool b_overBudget = false;  // refused only because the cache's texture budget is spent

  bool ok() const { return texture != nullptr; }
  // "file: what is wrong", for messages that need no other context.
  std::string Message() const { return file + ": " + problem; }
};

}  // namespace engine
