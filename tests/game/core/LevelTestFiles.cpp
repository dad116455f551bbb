/*
 * Makes inputs for the level tests in two ways: real files in a temporary folder that lasts as
 * long as its TempAssets, and Level objects built in memory. The JSON helpers only join text,
 * StickerJson into PageJson into LevelJson, and check nothing, so a test can pass in malformed
 * fragments. The stb writer is compiled here, which only one source of a program may do.
 */
#include "tests/game/core/LevelTestFiles.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <fstream>

namespace game::testing {

TempAssets::TempAssets() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "scrapbook-levels-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the writable buffer of a local string.
  path_ = mkdtemp(pattern.data());
}

TempAssets::~TempAssets() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempAssets::Write(const std::string& file, const std::string& text) const {
  // An ofstream creates no folders, so a name such as "levels/1.json" needs its parent made first.
  std::filesystem::create_directories((path_ / file).parent_path());
  std::ofstream(path_ / file, std::ios::binary) << text;
}

void TempAssets::WritePng(const std::string& file, int width, int height) const {
  WritePng(file, width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 200));
}

void TempAssets::WritePng(const std::string& file, int width, int height,
                          const std::vector<uint8_t>& rgba) const {
  std::filesystem::create_directories((path_ / file).parent_path());
  stbi_write_png((path_ / file).string().c_str(), width, height, 4, rgba.data(), width * 4);
}

std::string LevelJson(const std::string& pages, const std::string& requests) {
  return "{\"formatVersion\": 1, \"pages\": [" + pages + "], \"stickersOnLevel\": [" + requests +
         "]}";
}

std::string PageJson(const std::string& stickers) {
  return "{\"pageTexture\": \"t.png\", \"pageAlpha\": \"t.png\", \"stickers\": [" + stickers + "]}";
}

// The zero scale makes the picture fall back to the default scale of its texture.
std::string StickerJson(int id, const std::string& texture, float x) {
  return "{\"id\": " + std::to_string(id) + ", \"sticker\": \"" + texture +
         "\", \"stickerPosition\": [" + std::to_string(x) +
         ", 0, -0.01], \"stickerScale\": [0, 0, 0]}";
}

std::string IndexJson(const std::vector<std::string>& files) {
  std::string list;
  for (const std::string& file : files) list += (list.empty() ? "\"" : ", \"") + file + "\"";
  return "{\"formatVersion\": 1, \"levels\": [" + list + "]}";
}

// Requests are not compared with the pages, so a test can ask for an id that no page holds.
Level MakeLevel(const std::vector<std::vector<int>>& pageIds, std::vector<int> requests) {
  // One texture for every level, as the loader's cache shares one for every file named alike.
  static const auto texture =
      std::make_shared<const engine::Texture2D>(1, 1, std::vector<uint8_t>(4, 255));
  Level level;
  for (const auto& ids : pageIds) {
    Page page{texture, texture, {}};
    for (const int id : ids) page.stickers.push_back({id, texture, {}, {}, "t.png"});
    level.pages.push_back(std::move(page));
  }
  level.stickersOnLevel = std::move(requests);
  return level;
}

std::filesystem::path FixturesFolder() {
  return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

}  // namespace game::testing
