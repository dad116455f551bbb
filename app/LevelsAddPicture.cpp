/*
 * Puts one picture into a level folder by rewriting its files in place. AddPicture loads the
 * folder with the game's own loader, and turns down a bad page, name or image before the first
 * write. It then writes the image, the page's texture, the level files, a new name and the plan,
 * in that order, with one flag that holds back later writes once one has failed. The catalog
 * supplies textures and names, while each level file is read again as JSON to be written back.
 * When all is written, a fresh check of the folder gives the exit status.
 */
#include "app/LevelsAddPicture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/assets/PngDecoder.h"
#include "engine/assets/TextureCache.h"
#include "game/core/LevelFileText.h"
#include "game/core/LevelFolderCheck.h"
#include "game/core/LevelLoader.h"
#include "tools/authoring/MagazinePlan.h"
#include "tools/authoring/PictureBlock.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The block of a page without pictures to take a colour from.
const tools::Rgba kPlainBlock = tools::Hex(0xfff9c4);

int Refuse(const std::string& why) {
  std::fprintf(stderr, "scrapbook: levels add-picture: %s\n", why.c_str());
  return 1;
}

std::optional<std::string> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The parent folder is made first, as the image's may not be there yet; an error there is let go
// because the open then fails and prints the line. The stream is closed before it is tested, so a
// failed flush counts too.
bool WriteBytes(const fs::path& path, const std::string& bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) std::fprintf(stderr, "scrapbook: %s cannot be written\n", path.string().c_str());
  return static_cast<bool>(out);
}

// In index order and each name once: a file listed twice would otherwise get the picture twice. An
// index of a.json, b.json, a.json gives a.json, b.json. An index that is not there or does not
// parse gives an empty list, as the parse is told not to throw.
std::vector<std::string> IndexedFiles(const fs::path& folder) {
  std::vector<std::string> files;
  const json index =
      json::parse(ReadBytes(folder / game::LevelLoader::kIndexFile).value_or(""), nullptr, false);
  if (!index.is_object() || !index.contains("levels") || !index["levels"].is_array()) return files;
  for (const json& file : index["levels"])
    if (file.is_string() && std::find(files.begin(), files.end(), file) == files.end())
      files.push_back(file.get<std::string>());
  return files;
}

engine::Vector3 VectorOf(const json& value) {
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// A level file the loader has read without an error, as the level-file writer takes it.
struct LevelFileContent {
  std::vector<game::LevelFilePage> pages;
  std::vector<int> requests;
};

// Only for files that have passed the loader: the parse throws on bad text and the fields are read
// unchecked. Just the fields copied here survive the rewrite, so a new key of the level format
// must be added here and in game::LevelFileText.
LevelFileContent ReadLevelFile(const fs::path& path) {
  const json level = json::parse(ReadBytes(path).value_or(""));
  LevelFileContent content;
  for (const json& page : level["pages"]) {
    content.pages.push_back({page["pageTexture"], page["pageAlpha"], {}});
    for (const json& picture : page["stickers"])
      content.pages.back().stickers.push_back({picture["id"], picture["sticker"],
                                               VectorOf(picture["stickerPosition"]),
                                               VectorOf(picture["stickerScale"])});
  }
  content.requests = level["stickersOnLevel"].get<std::vector<int>>();
  return content;
}

// The colour of the block behind the page's first picture, read off the page just inside the
// block's lower edge; a plain one when the page has no picture.
tools::Rgba BlockColour(const game::Page& page) {
  if (page.stickers.empty()) return kPlainBlock;
  const game::StickerInfo& first = page.stickers.front();
  const engine::Texture2D& texture = *page.pageTexture;
  const tools::PageRect rect =
      tools::PictureOnPage(first.stickerPosition, first.stickerScale, first.sticker->width(),
                           first.sticker->height(), texture.width(), texture.height());
  const int x = static_cast<int>(rect.x + rect.w / 2);
  // Half a pad below the picture, at its middle: a picture at y 100, 50 high, is sampled at row
  // 150 plus half of kBlockPad.
  const int y = static_cast<int>(rect.y + rect.h + tools::kBlockPad / 2);
  // The rows of `rect` count down from the top and GetPixel's up from the bottom, hence the flip:
  // on a texture 512 high, y 100 reads row 411.
  const engine::Color c = texture.GetPixel(x, texture.height() - 1 - y);
  return {c.r, c.g, c.b, 1};
}

std::string Fixed(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
  return text;
}

}  // namespace

int AddPicture(const AddPictureRequest& request) {
  const fs::path& folder = request.folder;
  if (auto problem = game::AssetsFolderProblem(folder)) {
    std::fprintf(stderr, "scrapbook: %s: %s\n", folder.string().c_str(), problem->c_str());
    return 2;
  }
  // The folder as the game loads it: its levels must load before a picture is added to them.
  engine::TextureCache textures;
  game::LevelCatalog catalog = game::LevelLoader(folder, textures).LoadCatalog();
  const std::vector<std::string> files = IndexedFiles(folder);
  // A level that fails to load is missing from the catalog, so fewer levels than indexed files
  // means a bad one: 4 loaded of 5 listed is refused. ReadLevelFile below relies on this.
  if (catalog.levels.empty() || catalog.levels.size() < files.size()) {
    for (const game::LevelProblem& problem : catalog.problems)
      std::printf("%s\n", problem.Line().c_str());
    return Refuse("the folder's levels do not all load; mend what the lines above say first");
  }
  const game::Level& magazine = catalog.levels.front().level;
  if (request.page < 0 || request.page >= static_cast<int>(magazine.pages.size()))
    return Refuse("--page " + std::to_string(request.page) + ": the magazine has pages 0 to " +
                  std::to_string(magazine.pages.size() - 1));
  if (!game::IsPictureName(request.name))
    return Refuse("--name \"" + request.name +
                  "\" is not a picture name: capitals, digits and _, as PIZZA");

  // Its id: the game's or the folder's own when the name is known, else the next free one.
  game::PictureNames& names = catalog.names;
  const bool b_newName = !names.Id(request.name);
  // Added in memory only, so that the lookups below find it; the names file is written after the
  // level files, and only for a new name.
  if (b_newName) names.Add(names.NextFreeId(), request.name);
  const int id = *names.Id(request.name);
  const std::string imageFile = *names.ImageFile(id);

  const engine::TextureLoad image = engine::PngDecoder::Load(request.png);
  if (!image.ok()) return Refuse("--png " + image.Message());
  const std::string bytes = ReadBytes(request.png).value_or("");
  // The same bytes pass, so one PNG can go on several pages under one name. Other bytes are
  // refused, since overwriting the image would change each picture that already uses it.
  if (const auto there = ReadBytes(folder / imageFile); there && *there != bytes)
    return Refuse(imageFile + " is there already, another image: name the picture otherwise, " +
                  "or move that file away");

  // The page's texture, with a block printed where the picture goes.
  const game::Page& page = magazine.pages[static_cast<size_t>(request.page)];
  // Without a width the empty scale goes unchanged to PictureOnPage and into the level files,
  // where it stands for the image's default scale.
  const engine::Vector3 scale =
      request.width > 0
          ? tools::ScaleForWidth(request.width, image.texture->width(), image.texture->height())
          : engine::Vector3{};
  const engine::Vector3 position{request.x, request.y, -0.01f};
  tools::Canvas pageArt = tools::Canvas::FromTexture(*page.pageTexture);
  const tools::PageRect rect =
      tools::PictureOnPage(position, scale, image.texture->width(), image.texture->height(),
                           pageArt.width(), pageArt.height());
  tools::DrawPictureBlock(pageArt, tools::BlockAround(rect), BlockColour(page));

  // The && keeps the page's texture as it was when the image cannot be written. The texture's name
  // serves as the path it is written back to.
  bool ok = WriteBytes(folder / imageFile, bytes) &&
            WriteBytes(page.pageTexture->name(), pageArt.EncodePng());
  for (const std::string& file : files) {
    LevelFileContent level = ReadLevelFile(folder / file);
    // A level file may have fewer pages than the first level, against which --page was tested;
    // such a file is written back without the picture.
    if (request.page < static_cast<int>(level.pages.size()))
      level.pages[static_cast<size_t>(request.page)].stickers.push_back(
          {id, imageFile, position, scale});
    ok = ok && WriteBytes(folder / file, game::LevelFileText(level.pages, level.requests));
  }
  if (b_newName) ok = ok && WriteBytes(folder / game::PictureNames::kFile, names.FileText());
  // The folder's plan, when it has one, places the picture too: the generator draws it again.
  if (fs::exists(folder / tools::kPlanFile)) {
    game::LevelProblems planProblems;
    std::optional<tools::MagazinePlan> plan = tools::ReadMagazinePlan(folder, planProblems);
    if (plan && request.page < static_cast<int>(plan->pages.size())) {
      plan->pages[static_cast<size_t>(request.page)].placed.push_back(
          {id, request.name, imageFile, request.x, request.y, request.width});
      ok = ok && WriteBytes(folder / tools::kPlanFile, tools::MagazinePlanText(*plan));
    } else {
      for (const game::LevelProblem& problem : planProblems)
        std::printf("%s\n", problem.Line().c_str());
      std::printf("warning: %s is not changed: the generator will not draw %s\n", tools::kPlanFile,
                  request.name.c_str());
    }
  }
  if (!ok) return 1;
  std::printf("levels add-picture: %s on page %d at %s, %s, in %zu level files; image %s\n",
              names.Describe(id).c_str(), request.page, Fixed(request.x).c_str(),
              Fixed(request.y).c_str(), files.size(), imageFile.c_str());

  const game::LevelFolderReport report = game::CheckLevelFolder(folder);
  for (const std::string& line : report.Lines()) std::printf("%s\n", line.c_str());
  return report.ExitStatus();
}
