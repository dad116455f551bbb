/*
 * Builds both JSON texts by appending strings in file order; nlohmann only quotes the strings.
 * Dumping a whole nlohmann value would sort the members by name and lose the layout of one picture
 * a line. The format version comes from LevelLoader rather than being repeated here.
 */
#include "game/core/LevelFileText.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "game/core/LevelLoader.h"

namespace game {

namespace {

// Rounds to four decimals. A tiny negative such as -0.00001 prints as "-0.0000", which is turned
// into plain "0.0000".
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
  return std::string(text) == "-0.0000" ? "0.0000" : text;
}

// Only scales pass true: a position at the origin keeps its decimals, "[0.0000, 0.0000, 0.0000]".
std::string Vector(engine::Vector3 v, bool b_unsetAsZeros) {
  if (b_unsetAsZeros && v == engine::Vector3{}) return "[0, 0, 0]";
  return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]";
}

// Adds the outer quotes and escapes what JSON requires; the text must be UTF-8, as dump refuses
// other bytes.
std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump();
}

}  // namespace

std::string LevelFileText(const std::vector<LevelFilePage>& pages,
                          const std::vector<int>& stickersOnLevel) {
  std::string text = "{\n  \"formatVersion\": " + std::to_string(LevelLoader::kFormatVersion) +
                     ",\n  \"pages\": [\n";
  for (size_t p = 0; p < pages.size(); ++p) {
    const LevelFilePage& page = pages[p];
    text += "    {\n      \"pageTexture\": " + Quoted(page.pageTexture) +
            ",\n      \"pageAlpha\": " + Quoted(page.pageAlpha) + ",\n      \"stickers\": [\n";
    for (size_t i = 0; i < page.stickers.size(); ++i) {
      const LevelFilePicture& picture = page.stickers[i];
      text += "        {\"id\": " + std::to_string(picture.id) +
              ", \"sticker\": " + Quoted(picture.sticker) +
              ", \"stickerPosition\": " + Vector(picture.position, false) +
              ", \"stickerScale\": " + Vector(picture.scale, true) + "}" +
              (i + 1 < page.stickers.size() ? ",\n" : "\n");
    }
    // JSON allows no trailing comma, so the last page gets a bare newline. The std::string is
    // needed because two C strings cannot be added.
    text += std::string("      ]\n    }") + (p + 1 < pages.size() ? ",\n" : "\n");
  }
  std::string requests;
  for (size_t i = 0; i < stickersOnLevel.size(); ++i)
    requests += (i > 0 ? ", " : "") + std::to_string(stickersOnLevel[i]);
  return text + "  ],\n  \"stickersOnLevel\": [" + requests + "]\n}\n";
}

std::string LevelIndexText(const std::vector<std::string>& levelFiles) {
  std::string text = "{\n  \"formatVersion\": " + std::to_string(LevelLoader::kFormatVersion) +
                     ",\n  \"levels\": [\n";
  for (size_t l = 0; l < levelFiles.size(); ++l)
    text += "    " + Quoted(levelFiles[l]) + (l + 1 < levelFiles.size() ? ",\n" : "\n");
  return text + "  ]\n}\n";
}

}  // namespace game
