// What every outcome of loading an asset file says besides the asset itself: the file as it
// was asked for, and what is wrong with it. TextureLoad (a PNG) and ClipLoad (a WAV) carry it;
// whoever loads turns a refusal into a line that names the file.
#pragma once

#include <string>

namespace engine {

struct FileLoad {
  std::string file;     // the file as it was asked for
  std::string problem;  // what is wrong with it; empty when the asset loaded

  // "file: what is wrong", for messages that need no other context.
  std::string Message() const { return file + ": " + problem; }
};

}  // namespace engine
