#include "engine/assets/TextureCache.h"

#include "engine/assets/PngDecoder.h"

namespace engine {

TextureLoad TextureCache::Load(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path key = std::filesystem::weakly_canonical(file, error);
  if (error) key = file.lexically_normal();
  auto found = entries_.find(key);
  if (found == entries_.end()) found = entries_.emplace(key, PngDecoder::Load(file)).first;
  TextureLoad load = found->second;
  load.file = file.string();
  return load;
}

}  // namespace engine
