// An assets folder for the level targets, whose level files change with every input while its
// textures stay: every PNG name the bundled assets and the level fixtures use exists in it,
// so a level file that names them loads as the game would load it. Large textures are stood
// in for by a small valid PNG: decoding is the PNG target's business, and a level loads in
// microseconds that way.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace fuzz {

class LevelFolderImage {
 public:
  LevelFolderImage();  // makes the folder under the scratch folder, with its textures

  const std::filesystem::path& folder() const { return folder_; }

  // Writes `levels` as levels/0.json, levels/1.json, ... (replacing what the last input
  // wrote) and an index listing them in that order.
  void WriteLevels(const std::vector<std::string_view>& levels) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace fuzz
