// web_package: lays out the browser build's folder, ready for any static host.
//   web_package ASSETS PAGE PROGRAM OUT
// ASSETS is the game's assets folder, PAGE the page shell (web/index.html, with the service
// worker's shell sw.js beside it), PROGRAM the folder holding scrapbook.js and scrapbook.wasm.
// OUT gets:
// - index.html, the page, with what it fetches filled in: the program, the files the game
//   loads before it starts, and the sounds it fetches after the first frame, each with its
//   size, so that its loading bar counts every byte;
// - the program and assets/ under names that change with their content (ContentName.h): the
//   level files and the textures they name, loaded as the game loads them (a level with an
//   error stops the packing with the loader's lines), each texture re-encoded smaller (the
//   same pixels), the UI font's glyphs baked into a sheet instead of the font itself, and the
//   game's sounds as they are; nothing else of ASSETS goes (not the preview, not the other
//   scenes' art);
// - the page's icons, painted by the packager (AppIcon.h), and manifest.webmanifest, so the
//   page can be installed as an app;
// - sw.js, the service worker that keeps every file of this build for playing offline.
// Only index.html, sw.js and the manifest keep their names from build to build.
// Exit status 1, with a line naming the file, when something cannot be read or written.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "game/core/GameSounds.h"
#include "game/core/LevelLoader.h"
#include "game/scene/SceneTuning.h"
#include "platform/gles/GlyphSheet.h"
#include "tools/web_package/AppIcon.h"
#include "tools/web_package/ContentName.h"
#include "tools/web_package/PngRepack.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFont = "fonts/DejaVuSans-Bold.ttf";
constexpr const char* kGlyphs = "fonts/DejaVuSans-Bold.atlas";
constexpr const char* kBuildMark = "/*BUILD*/{}";
constexpr const char* kCacheMark = "/*CACHE*/[]";
constexpr const char* kVersionMark = "/*VERSION*/\"\"";
constexpr const char* kManifest = "manifest.webmanifest";
constexpr uint32_t kFirstGlyph = 32, kLastGlyph = 126;  // every text the game shows is ASCII

struct Icon {
  const char* name;  // under icons/
  int size;          // pixels square
};
// The manifest's (a launcher picks one, and cuts the 512 to its own shape) and iOS's home screen.
constexpr Icon kAppIcons[] = {{"icon-192.png", 192}, {"icon-512.png", 512}};
constexpr Icon kAppleTouchIcon{"apple-touch-icon.png", 180};

// A file of OUT the page names.
struct Packed {
  std::string path;  // what the game calls it, under /assets; empty for the others
  std::string url;   // where it lies in OUT, its name changing with its content
  uintmax_t bytes;
};

bool Read(const fs::path& file, std::vector<uint8_t>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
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

bool WriteText(const fs::path& file, const std::string& text) {
  return Write(file, std::vector<uint8_t>(text.begin(), text.end()));
}

bool Fail(const std::string& line) {
  std::fprintf(stderr, "web_package: %s\n", line.c_str());
  return false;
}

// Writes `bytes` into OUT as `relative` with its content's hash in its name.
bool WriteNamed(const fs::path& out, const fs::path& relative, const std::vector<uint8_t>& bytes,
                Packed& packed) {
  const fs::path named = web_package::ContentName(relative, bytes);
  if (!Write(out / named, bytes)) return Fail((out / named).string() + ": cannot be written");
  packed.url = named.generic_string();
  packed.bytes = bytes.size();
  return true;
}

// The files the game loads from ASSETS at start-up: the level index, the folder's own picture
// names when it has them, the levels, and the textures they name, relative to ASSETS and in a
// stable order; false after printing the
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
    packed.push_back({relative.generic_string(), "", 0});
    if (!WriteNamed(out, fs::path("assets") / relative, written, packed.back())) return false;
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
    packed.push_back({sound.file, "", 0});
    if (!WriteNamed(out, fs::path("assets") / sound.file, bytes, packed.back())) return false;
  }
  return true;
}

bool BakeGlyphs(const fs::path& assets, const fs::path& out, std::vector<Packed>& packed) {
  platform::gles::GlyphSheet sheet;
  std::string error;
  if (!sheet.Load((assets / kFont).string(), error)) return Fail(error);
  for (uint32_t codepoint = kFirstGlyph; codepoint <= kLastGlyph; ++codepoint) sheet.Get(codepoint);
  const fs::path baked = out / "glyphs.baking";
  std::vector<uint8_t> bytes;
  const bool saved = sheet.Save(baked.string(), error) && Read(baked, bytes);
  std::error_code ec;
  fs::remove(baked, ec);
  if (!saved) return Fail(error.empty() ? baked.string() + ": cannot be read back" : error);
  packed.push_back({kGlyphs, "", 0});
  return WriteNamed(out, fs::path("assets") / kGlyphs, bytes, packed.back());
}

// scrapbook.js and scrapbook.wasm, under names of their content.
bool CopyProgram(const fs::path& program, const fs::path& out, Packed& js, Packed& wasm) {
  for (auto [name, packed] : {std::pair{"scrapbook.js", &js}, std::pair{"scrapbook.wasm", &wasm}}) {
    std::vector<uint8_t> bytes;
    if (!Read(program / name, bytes) || bytes.empty())
      return Fail((program / name).string() + ": cannot be read");
    if (!WriteNamed(out, name, bytes, *packed)) return false;
  }
  return true;
}

// An icon as an opaque PNG, rows from the top, five bits a channel: the art's fine grain is
// what an icon weighs (the 512 takes 77 KB so, 237 KB with every bit), and at an icon's size
// no eye tells the two apart.
bool WriteIcon(const Icon& icon, const fs::path& out, Packed& packed) {
  const engine::TexturePtr painted = web_package::PaintAppIcon(icon.size);
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(icon.size) * icon.size * 3);
  for (int y = icon.size - 1; y >= 0; --y)
    for (int x = 0; x < icon.size; ++x) {
      const uint8_t* p = &painted->pixels()[(static_cast<size_t>(y) * icon.size + x) * 4];
      for (int c = 0; c < 3; ++c) rgb.push_back(p[c] & 0xF8);
    }
  std::vector<uint8_t> png;
  if (!web_package::EncodePng(rgb.data(), icon.size, icon.size, 3, png))
    return Fail(std::string("icons/") + icon.name + ": cannot be compressed");
  return WriteNamed(out, fs::path("icons") / icon.name, png, packed);
}

std::string Hex(engine::Color colour) {
  char text[8];
  auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(colour.r), channel(colour.g),
                channel(colour.b));
  return text;
}

// What installs the page as an app: its names, its icons, standalone in portrait, in the
// desk's colour.
bool WriteManifest(const fs::path& out, const std::vector<Packed>& icons) {
  json list = json::array();
  for (size_t i = 0; i < icons.size(); ++i) {
    const std::string sizes =
        std::to_string(kAppIcons[i].size) + "x" + std::to_string(kAppIcons[i].size);
    list.push_back(
        {{"src", icons[i].url}, {"sizes", sizes}, {"type", "image/png"}, {"purpose", "any"}});
    if (i + 1 == icons.size())  // the largest, whose picture keeps inside the middle 80 %
      list.push_back({{"src", icons[i].url},
                      {"sizes", sizes},
                      {"type", "image/png"},
                      {"purpose", "maskable"}});
  }
  const std::string colour = Hex(game::tuning::kDeskColor);
  const json manifest = {
      {"name", "Scrapbook"},
      {"short_name", "Scrapbook"},
      {"description", "Cut pictures out of magazines and stick them in a scrapbook."},
      {"start_url", "./"},
      {"scope", "./"},
      {"display", "standalone"},
      {"orientation", "portrait"},
      {"background_color", colour},
      {"theme_color", colour},
      {"icons", list}};
  if (!WriteText(out / kManifest, manifest.dump(2) + "\n"))
    return Fail((out / kManifest).string() + ": cannot be written");
  return true;
}

// Puts `value` where `text` has `mark`.
bool Fill(const fs::path& shell, std::string& text, const std::string& mark,
          const std::string& value) {
  const size_t at = text.find(mark);
  if (at == std::string::npos) return Fail(shell.string() + ": has no " + mark + " to fill in");
  text.replace(at, mark.size(), value);
  return true;
}

json FileList(const std::vector<Packed>& packed) {
  json list = json::array();
  for (const Packed& file : packed) list.push_back({file.path, file.url, file.bytes});
  return list;
}

// The page, told where everything is: {"program": {"js": [url, bytes], "wasm": [url, bytes]},
// "files": [[path, url, bytes], ...], "sounds": [...]}, its icon and its colour.
bool WritePage(const fs::path& page, const Packed& js, const Packed& wasm,
               const std::vector<Packed>& files, const std::vector<Packed>& sounds,
               const Packed& icon, const Packed& appleIcon, const fs::path& out) {
  std::vector<uint8_t> bytes;
  if (!Read(page, bytes)) return Fail(page.string() + ": cannot be read");
  std::string text(bytes.begin(), bytes.end());
  const json build = {{"program", {{"js", {js.url, js.bytes}}, {"wasm", {wasm.url, wasm.bytes}}}},
                      {"files", FileList(files)},
                      {"sounds", FileList(sounds)}};
  if (!Fill(page, text, kBuildMark, build.dump()) || !Fill(page, text, "@ICON@", icon.url) ||
      !Fill(page, text, "@APPLE_TOUCH_ICON@", appleIcon.url) ||
      !Fill(page, text, "@THEME_COLOR@", Hex(game::tuning::kDeskColor)))
    return false;
  if (!WriteText(out / "index.html", text))
    return Fail((out / "index.html").string() + ": cannot be written");
  return true;
}

// The service worker, told every file of this build to keep, and a version that changes with
// them (so a new build's worker replaces the old one and its cache).
bool WriteServiceWorker(const fs::path& shell, const std::vector<std::string>& urls,
                        const fs::path& out) {
  std::vector<uint8_t> bytes;
  if (!Read(shell, bytes)) return Fail(shell.string() + ": cannot be read");
  std::string text(bytes.begin(), bytes.end());
  const json list = urls;
  const std::string listed = list.dump();
  const std::string version = web_package::ContentHash({listed.begin(), listed.end()});
  if (!Fill(shell, text, kCacheMark, listed) ||
      !Fill(shell, text, kVersionMark, "\"" + version + "\""))
    return false;
  if (!WriteText(out / "sw.js", text))
    return Fail((out / "sw.js").string() + ": cannot be written");
  return true;
}

// What an earlier packing left in OUT: everything it writes has a name of its own.
void Clear(const fs::path& out) {
  std::error_code ec;
  for (const char* folder : {"assets", "icons"}) fs::remove_all(out / folder, ec);
  for (const char* file : {"index.html", "sw.js", kManifest}) fs::remove(out / file, ec);
  for (const auto& entry : fs::directory_iterator(out, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("scrapbook.", 0) == 0) fs::remove(entry.path(), ec);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: web_package ASSETS PAGE PROGRAM OUT\n");
    return 2;
  }
  const fs::path assets = argv[1], page = argv[2], program = argv[3], out = argv[4];
  std::error_code ec;
  fs::create_directories(out, ec);
  Clear(out);
  std::vector<Packed> files, sounds, icons(std::size(kAppIcons));
  Packed js, wasm, appleIcon;
  bool ok = PackAssets(assets, out, files) && BakeGlyphs(assets, out, files) &&
            PackSounds(assets, out, sounds) && CopyProgram(program, out, js, wasm) &&
            WriteIcon(kAppleTouchIcon, out, appleIcon);
  for (size_t i = 0; ok && i < icons.size(); ++i) ok = WriteIcon(kAppIcons[i], out, icons[i]);
  ok = ok && WriteManifest(out, icons) &&
       WritePage(page, js, wasm, files, sounds, icons.front(), appleIcon, out);
  if (!ok) return 1;
  // Not the icons: a browser keeps those it installs the page with.
  std::vector<std::string> urls = {"./", kManifest, js.url, wasm.url};
  for (const auto* list : {&files, &sounds})
    for (const Packed& file : *list) urls.push_back(file.url);
  return WriteServiceWorker(page.parent_path() / "sw.js", urls, out) ? 0 : 1;
}
