/*
 * Builds a level-assets folder on disk whose level files are the fuzz input. The constructor lays
 * out the textures once; WriteLevels then replaces the levels folder and the index for each input
 * and leaves the rest in place.
 */
#include "fuzz/LevelFolderImage.h"

#include <fstream>
#include <string>

#include "fuzz/ScratchFolder.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelLoader.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr uintmax_t kCopiedBelow = 1024;  // bytes: a texture this small is copied as it is

const fs::path kFixtures = fs::path(SCRAPBOOK_SOURCE_DIR) / "tests/game/core/fixtures";
const fs::path kSmallPng = kFixtures / "valid/t.png";

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every regular .png file under `root`, at the same place under `into`.
void StandInTextures(const fs::path& root, const fs::path& into) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.is_symlink() || entry.path().extension() != ".png")
      continue;
    // The path relative to the root is kept, so a level finds its texture under the usual name.
    const fs::path target = into / fs::relative(entry.path(), root);
    fs::create_directories(target.parent_path());
    // Larger textures are replaced by one small PNG, so that name lookups succeed without the cost
    // of decoding the real image.
    fs::copy_file(entry.file_size() < kCopiedBelow ? entry.path() : kSmallPng, target,
                  fs::copy_options::overwrite_existing);
  }
}

}  // namespace

LevelFolderImage::LevelFolderImage() : folder_(ScratchFolder() / "assets") {
  fs::create_directories(folder_ / "levels");
  StandInTextures(game::BundledAssetsFolder(), folder_);
  // The fixtures come second, so on a shared path theirs replaces the bundled texture.
  for (const fs::directory_entry& fixture : fs::directory_iterator(kFixtures))
    if (fixture.is_directory()) StandInTextures(fixture.path(), folder_);
}

void LevelFolderImage::WriteLevels(const std::vector<std::string_view>& levels) const {
  const fs::path levelsFolder = folder_ / "levels";
  // Files from an earlier, longer input must not remain beside the new ones.
  fs::remove_all(levelsFolder);
  fs::create_directories(levelsFolder);
  std::string index = "{\"formatVersion\": " + std::to_string(game::LevelLoader::kFormatVersion) +
                      ", \"levels\": [";
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string name = std::to_string(i) + ".json";
    Write(levelsFolder / name, levels[i]);
    // Two levels are listed as "levels/0.json", "levels/1.json"; no levels leaves an empty array.
    index += (i > 0 ? ", \"levels/" : "\"levels/") + name + "\"";
  }
  Write(folder_ / game::LevelLoader::kIndexFile, index + "]}\n");
}

}  // namespace fuzz
