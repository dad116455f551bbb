// Test helpers for the level tests: a temporary assets folder to write level files and PNG
// textures into, and in-memory levels for the sequence check.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/Level.h"

namespace game::testing {

class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  const std::filesystem::path& path() const { return path_; }

  void Write(const std::string& file, const std::string& text) const;
  void WritePng(const std::string& file, int width, int height) const;
  // A PNG of these RGBA pixels, rows from the top as in the file.
  void WritePng(const std::string& file, int width, int height,
                const std::vector<uint8_t>& rgba) const;

 private:
  std::filesystem::path path_;
};

// A level file of the current format with the given pages and requests (JSON fragments).
std::string LevelJson(const std::string& pages, const std::string& requests);
// One page whose textures are "t.png" and whose pictures (JSON objects) are `stickers`.
std::string PageJson(const std::string& stickers);
// A picture at x along its page (pictures of one page at one place hide one another).
std::string StickerJson(int id, const std::string& texture = "t.png", float x = 0);
std::string IndexJson(const std::vector<std::string>& files);

// A level whose pages hold pictures with these ids, one inner list per page.
Level MakeLevel(const std::vector<std::vector<int>>& pageIds, std::vector<int> requests);

// The folder of the committed fixtures.
std::filesystem::path FixturesFolder();

}  // namespace game::testing
