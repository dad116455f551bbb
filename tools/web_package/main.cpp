// web_package: lays out the browser build's folder, ready for any static host.
//   web_package ASSETS PAGE PROGRAM OUT
// ASSETS is the game's assets folder, PAGE the page shell (web/index.html), PROGRAM the folder
// holding scrapbook.js and scrapbook.wasm. OUT gets index.html (with the list of files the
// page fetches before the game starts, and of the sounds it fetches after the first frame),
// the program, and assets/: the level files and the textures they name, loaded as the game
// loads them (a level with an error stops the packing with the loader's lines), each texture
// re-encoded smaller (the same pixels), the UI font's glyphs baked into a sheet instead of the
// font itself, and the game's sounds as they are. Nothing else of ASSETS goes: not the
// preview or the other scenes' art.
// Exit status 1, with a line naming the file, when something cannot be read or written.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "game/core/GameSounds.h"
#include "game/core/LevelLoader.h"
#include "platform/gles/GlyphSheet.h"
#include "tools/web_package/PngRepack.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFont = "fonts/DejaVuSans-Bold.ttf";
constexpr const char* kGlyphs = "fonts/DejaVuSans-Bold.atlas";
constexpr const char* kFilesMark = "/*FILES*/[]";
constexpr const char* kSoundsMark = "/*SOUNDS*/[]";
constexpr uint32_t kFirstGlyph = 32, kLastGlyph = 126;  // every text the game shows is ASCII

struct Packed {
  std::string path;  // under assets/
  uintmax_t bytes;
};

bool Read(const fs::path& file, std::vector<uint8_t>& bytes) {
  std::ifstream in(file, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return in.good() || in.eof();
}

bool Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool Fail(const std::string& line) {
  std::fprintf(stderr, "web_package: %s\n", line.c_str());
  return false;
}

// The files the game loads from ASSETS at start-up: the level index, the folder's own picture
// names when it has them, the levels, and the textures they name, relative to ASSETS and in a stable order; false after printing the
// loader's problems when a level has an error.
bool FilesThePageLoads(const fs::path& assets, std::vector<fs::path>& files) {
  engine::TextureCache textures;
  game::LevelCatalog catalog = game::LevelLoader(assets, textures).LoadCatalog();
  for (const game::LevelProblem& problem : catalog.problems)
    std::fprintf(stderr, "%s\n", problem.Line().c_str());
  if (!catalog.ok() || catalog.levels.empty()) return Fail("the levels cannot be packed");
  std::set<fs::path> found = {game::LevelLoader::kIndexFile};
  if (!catalog.names.own().empty()) found.insert(game::PictureNames::kFile);
  const fs::path root = fs::weakly_canonical(assets);
  auto add = [&](const engine::TexturePtr& texture) {
    if (texture) found.insert(fs::weakly_canonical(texture->name()).lexically_relative(root));
  };
  for (const game::LoadedLevel& loaded : catalog.levels) {
    found.insert(loaded.file);
    for (const game::Page& page : loaded.level.pages) {
      add(page.pageTexture);
      add(page.pageAlpha);
      for (const game::StickerInfo& sticker : page.stickers) add(sticker.sticker);
    }
  }
  files.assign(found.begin(), found.end());
  return true;
}

// The level files as they are and the textures re-encoded.
bool PackAssets(const fs::path& assets, const fs::path& out, std::vector<Packed>& packed) {
  std::vector<fs::path> files;
  if (!FilesThePageLoads(assets, files)) return false;
  for (const fs::path& relative : files) {
    std::vector<uint8_t> bytes, written;
    if (!Read(assets / relative, bytes))
      return Fail((assets / relative).string() + ": cannot be read");
    std::string error;
    if (relative.extension() == ".png" && !web_package::RepackPng(bytes, written, error))
      return Fail((assets / relative).string() + ": " + error);
    if (relative.extension() != ".png") written = std::move(bytes);
    if (!Write(out / relative, written))
      return Fail((out / relative).string() + ": cannot be written");
    packed.push_back({relative.generic_string(), written.size()});
  }
  return true;
}

// The sound files, copied as they are: not needed for the first frame, the page fetches them
// after it.
bool PackSounds(const fs::path& assets, const fs::path& out, std::vector<Packed>& packed) {
  for (const game::SoundFile& sound : game::kSoundFiles) {
    std::vector<uint8_t> bytes;
    if (!Read(assets / sound.file, bytes) || bytes.empty())
      return Fail((assets / sound.file).string() + ": cannot be read");
    if (!Write(out / sound.file, bytes))
      return Fail((out / sound.file).string() + ": cannot be written");
    packed.push_back({sound.file, bytes.size()});
  }
  return true;
}

bool BakeGlyphs(const fs::path& assets, const fs::path& out, std::vector<Packed>& packed) {
  platform::gles::GlyphSheet sheet;
  std::string error;
  if (!sheet.Load((assets / kFont).string(), error)) return Fail(error);
  for (uint32_t codepoint = kFirstGlyph; codepoint <= kLastGlyph; ++codepoint) sheet.Get(codepoint);
  std::error_code ec;
  fs::create_directories((out / kGlyphs).parent_path(), ec);
  if (!sheet.Save((out / kGlyphs).string(), error)) return Fail(error);
  packed.push_back({kGlyphs, fs::file_size(out / kGlyphs, ec)});
  return true;
}

// Puts the list of `packed` files, as [path, bytes] pairs, where the page has `mark`.
bool FillList(const fs::path& page, std::string& text, const char* mark,
              const std::vector<Packed>& packed) {
  const size_t at = text.find(mark);
  if (at == std::string::npos) return Fail(page.string() + ": has no " + mark + " to fill in");
  std::string list = "[";
  for (const Packed& file : packed) {
    if (list.size() > 1) list += ",\n    ";
    list += "[\"" + file.path + "\", " + std::to_string(file.bytes) + "]";
  }
  list += "]";
  text.replace(at, std::string(mark).size(), list);
  return true;
}

bool WritePage(const fs::path& page, const std::vector<Packed>& packed,
               const std::vector<Packed>& sounds, const fs::path& out) {
  std::vector<uint8_t> bytes;
  if (!Read(page, bytes)) return Fail(page.string() + ": cannot be read");
  std::string text(bytes.begin(), bytes.end());
  if (!FillList(page, text, kFilesMark, packed) || !FillList(page, text, kSoundsMark, sounds))
    return false;
  if (!Write(out / "index.html", std::vector<uint8_t>(text.begin(), text.end())))
    return Fail((out / "index.html").string() + ": cannot be written");
  return true;
}

bool CopyProgram(const fs::path& program, const fs::path& out) {
  for (const char* name : {"scrapbook.js", "scrapbook.wasm"}) {
    std::error_code ec;
    fs::copy_file(program / name, out / name, fs::copy_options::overwrite_existing, ec);
    if (ec) return Fail((program / name).string() + ": cannot be copied (" + ec.message() + ")");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: web_package ASSETS PAGE PROGRAM OUT\n");
    return 2;
  }
  const fs::path assets = argv[1], page = argv[2], program = argv[3], out = argv[4];
  std::error_code ec;
  fs::remove_all(out / "assets", ec);
  fs::create_directories(out / "assets", ec);
  std::vector<Packed> packed, sounds;
  const bool ok = PackAssets(assets, out / "assets", packed) &&
                  BakeGlyphs(assets, out / "assets", packed) &&
                  PackSounds(assets, out / "assets", sounds) &&
                  WritePage(page, packed, sounds, out) && CopyProgram(program, out);
  return ok ? 0 : 1;
}
