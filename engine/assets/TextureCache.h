// Loads each texture file once and hands the same shared texture to everyone who names it:
// the levels of a catalogue share their page and picture textures through one cache.
// A refused file is remembered too, so a broken file is read and reported the same way each time.
#pragma once

#include <filesystem>
#include <map>

#include "engine/assets/TextureLoad.h"

namespace engine {

class TextureCache {
 public:
  // The texture of `file`, decoded on first use. Two spellings of one file (a "./" or a
  // symlink) share one texture, since entries are keyed by the resolved path.
  TextureLoad Load(const std::filesystem::path& file);

  size_t size() const { return entries_.size(); }

 private:
  std::map<std::filesystem::path, TextureLoad> entries_;
};

}  // namespace engine
