/*
 * Keeps one load result per resolved path, refusals included, and can refill released textures in
 * place for everyone sharing them.
 */
#include "engine/assets/TextureCache.h"

#include "engine/assets/PngDecoder.h"

namespace engine {

TextureLoad TextureCache::Load(const std::filesystem::path& file, TextureUse use) {
  std::error_code error;
  std::filesystem::path key = std::filesystem::weakly_canonical(file, error);
  if (error) key = file.lexically_normal();
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    // Only a success is charged to the budget, and releasing pixels later gives nothing back.
    TextureLoad load = PngDecoder::Load(file, budgetBytes_ - decodedBytes_);
    if (load.ok()) decodedBytes_ += load.texture->pixels().size();
    found = entries_.emplace(key, Entry{std::move(load), use}).first;
  }
  // Read sticks: Draw then Mask turns the entry to Read, and a later Draw leaves it so.
  if (use != found->second.use) found->second.use = TextureUse::Read;
  TextureLoad load = found->second.load;
  load.file = file.string();
  return load;
}

std::vector<std::string> TextureCache::ReloadReleased() {
  std::vector<std::string> problems;
  for (const auto& [file, entry] : entries_) {
    const TexturePtr& texture = entry.load.texture;
    if (entry.use == TextureUse::Read || !texture || !texture->pixels().empty()) continue;
    // No budget is passed, since these bytes are still counted from the first load.
    TextureLoad again = PngDecoder::Load(file);
    if (!again.ok()) {
      problems.push_back(again.Message());
    } else if (!texture->RestorePixels(again.texture->pixels())) {
      problems.push_back(file.string() + ": is no longer the picture it was");
    }
  }
  return problems;
}

}  // namespace engine
