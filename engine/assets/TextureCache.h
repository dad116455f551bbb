// Loads each texture file once and hands the same shared texture to everyone who names it:
// the levels of a catalogue share their page and picture textures through one cache.
// A refused file is remembered too, so a broken file is read and reported the same way each time.
// The decoded pixels of all its textures together stay within a budget: a level folder of
// many large pictures is refused rather than taking the machine's memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/TextureLoad.h"

namespace engine {

// What a loader asks a texture for: read on the CPU by the game (a colour key), or only drawn,
// as a picture or as a mask (a page's), whose pixels may be freed once the renderer has its
// own copy.
enum class TextureUse { Read, Draw, Mask };

class TextureCache {
 public:
  // Sixteen of the largest pictures; the bundled levels take about 18 MiB.
  static constexpr size_t kDefaultBudgetBytes = size_t{256} << 20;

  explicit TextureCache(size_t budgetBytes = kDefaultBudgetBytes) : budgetBytes_(budgetBytes) {}

  // The texture of `file`, decoded on first use. Two spellings of one file (a "./" or a
  // symlink) share one texture, since entries are keyed by the resolved path. A texture that
  // does not fit in what is left of the budget is refused with overBudget set. One asked
  // for two ways (read, or drawn as both a picture and a mask) counts as read.
  TextureLoad Load(const std::filesystem::path& file, TextureUse use = TextureUse::Read);

  // Calls f(texture, use) for each texture loaded so far that is only drawn (use Draw or
  // Mask): whoever makes its GPU form ahead of its first draw may then free its pixels
  // (Texture2D::ReleasePixels).
  template <class F>
  void ForEachDrawnOnly(F&& f) const {
    for (const auto& [file, entry] : entries_)
      if (entry.use != TextureUse::Read && entry.load.ok()) f(entry.load.texture, entry.use);
  }

  // Calls f(file) for each file asked for so far, by its resolved path, in path order.
  template <class F>
  void ForEachFile(F&& f) const {
    for (const auto& entry : entries_) f(entry.first);
  }

  // Decodes again, from its file, each texture only drawn whose pixels were freed, so that a
  // renderer made anew can copy it to the GPU (the browser's GL context was lost and came
  // back). Returns a "file: what is wrong" line for each that cannot be; those stay without
  // pixels.
  std::vector<std::string> ReloadReleased();

  size_t size() const { return entries_.size(); }
  size_t budgetBytes() const { return budgetBytes_; }
  size_t decodedBytes() const { return decodedBytes_; }

 private:
  struct Entry {
    TextureLoad load;
    TextureUse use;
  };

  std::map<std::filesystem::path, Entry> entries_;
  size_t budgetBytes_;
  size_t decodedBytes_ = 0;
};

}  // namespace engine
