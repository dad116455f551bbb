/*
 * Turns an assets folder's JSON into a catalogue of levels ready to play, collecting problems in
 * one list instead of stopping at the first bad field. LoadCatalog reads the index, then the
 * folder's picture names, then each level through LoadLevel, and finally runs the checks that look
 * across levels. The Read helpers go down from level to page to picture; each returns nothing for
 * a part it can't use, and the level above still reads the neighbouring parts. Two things decide a
 * level's fate in LoadLevel: the error count in the shared list and the loader's overBudget_ text,
 * which a texture refusal fills in place of an error.
 */
#include "game/core/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/core/LevelAssetPath.h"
#include "game/core/LevelIndexCheck.h"
#include "game/core/LevelJson.h"
#include "game/core/LevelLayoutCheck.h"
#include "game/core/LevelSequenceCheck.h"

namespace game {

namespace {

using nlohmann::json;

// Borrowed references for one LoadLevel call, so it must not outlive that call. overBudget refers
// to the loader's own member, which is how a refusal deep in a page reaches LoadCatalog.
struct ReadContext {
  LevelJson& json;
  const PictureNames& names;
  const std::filesystem::path& root;
  engine::TextureCache& textures;
  std::string& overBudget;  // the first texture the budget refused, as "FIELD \"NAME\""
};

// Warnings are left out, so a level that only draws warnings leaves this count unchanged and is
// accepted.
size_t ErrorCount(const LevelProblems& problems) {
  return static_cast<size_t>(std::count_if(problems.begin(), problems.end(),
                                           [](const LevelProblem& p) { return p.IsError(); }));
}

// Whole units, rounded down by the shift: 1572864 bytes (1.5 MiB) reads "1 MiB", and 1048575
// bytes, one short of a MiB, reads "1023 KiB".
std::string Megabytes(size_t bytes) {
  return bytes >= (size_t{1} << 20) ? std::to_string(bytes >> 20) + " MiB"
                                    : std::to_string(bytes >> 10) + " KiB";
}

// A file of another format version may mean anything; refuse it rather than guess.
bool ReadVersion(LevelJson& reader, const json& object) {
  const json* version = reader.Member(object, "formatVersion", "formatVersion");
  if (version == nullptr) return false;
  const auto number = reader.Int(*version, "formatVersion");
  if (!number) return false;
  // Only an exact match passes, so with kFormatVersion at 1 both 0 and 2 are refused. Callers stop
  // on false before they look at any other member.
  if (*number != LevelLoader::kFormatVersion) {
    reader.Error("formatVersion", "version " + std::to_string(*number) +
                                      " is not known (this game reads version " +
                                      std::to_string(LevelLoader::kFormatVersion) + ")");
    return false;
  }
  return true;
}

// Only a warning: the id is kept and the level still loads. The names must therefore be read
// before the levels, or a folder's own ids would be reported as unknown.
void WarnIfUnnamed(LevelJson& reader, const PictureNames& names, int id, const std::string& field) {
  if (names.Name(id)) return;
  reader.Warning(field, std::to_string(id) + " is not a picture id the game knows (0 to " +
                            std::to_string(kStickerRefCount - 1) + " are its own; " +
                            PictureNames::kFile + " names a folder's own)");
}

// A level's pictures and pages are only drawn: `use` says whether as a picture or a mask.
engine::TexturePtr ReadTexture(ReadContext& context, const json& object, const char* key,
                               const std::string& parent, engine::TextureUse use) {
  const std::string field = FieldPath(parent, key);
  const json* value = context.json.Member(object, key, field);
  if (value == nullptr) return nullptr;
  const auto name = context.json.String(*value, field);
  if (!name) return nullptr;
  const LevelAssetPath path = LevelAssetPath::Resolve(context.root, *name);
  if (!path.ok()) {
    context.json.Error(field, path.problem);
    return nullptr;
  }
  const engine::TextureLoad load = context.textures.Load(path.file, use);
  // A refusal adds no LevelProblem here, so the error count alone would not show it; LoadLevel
  // tests the text as well. Only the first refusal is kept, because the message names the first
  // texture past the budget.
  if (load.overBudget) {
    // Said once for the whole folder, by LoadCatalog.
    if (context.overBudget.empty()) context.overBudget = field + " \"" + *name + "\"";
  } else if (!load.ok()) {
    context.json.Error(field, "\"" + *name + "\" " + load.problem);
  }
  return load.texture;
}

std::optional<engine::Vector3> ReadVector(ReadContext& context, const json& object, const char* key,
                                          const std::string& parent) {
  const std::string field = FieldPath(parent, key);
  const json* value = context.json.Member(object, key, field);
  return value != nullptr ? context.json.Vector3(*value, field) : std::nullopt;
}

// A picture larger than this many world units on an axis would cover the screen many times
// over; 1e38 turns the book's drop area into nowhere, and the level never ends.
constexpr float kMaxScale = 10;
// The same bound as kMaxScale, spelt for the error message; change the two together.
constexpr const char* kMaxScaleText = "10";

// The comparison is written as a negated <= so that NaN, which fails every comparison, is refused
// too. The sign is ignored: -10 passes and 10.5 does not. All zeros also passes, as the error text
// in ReadSticker promises.
bool IsSaneScale(const engine::Vector3& scale) {
  for (const float axis : {scale.x, scale.y, scale.z})
    if (!(std::fabs(axis) <= kMaxScale)) return false;
  return true;
}

// Reads id, texture, position and scale before giving up on any of them, so one run reports all
// that is wrong with a picture.
std::optional<StickerInfo> ReadSticker(ReadContext& context, const json& value,
                                       const std::string& field) {
  const json* object = context.json.Object(value, field);
  if (object == nullptr) return std::nullopt;
  context.json.WarnUnknown(*object, {"id", "sticker", "stickerPosition", "stickerScale"}, field);
  StickerInfo info;
  // Optional because 0 is a real picture id and could not stand for a missing one.
  std::optional<int> id;
  if (const json* idValue = context.json.Member(*object, "id", FieldPath(field, "id"))) {
    id = context.json.Int(*idValue, FieldPath(field, "id"));
    if (id) WarnIfUnnamed(context.json, context.names, *id, FieldPath(field, "id"));
  }
  info.sticker = ReadTexture(context, *object, "sticker", field, engine::TextureUse::Draw);
  const auto position = ReadVector(context, *object, "stickerPosition", field);
  const auto scale = ReadVector(context, *object, "stickerScale", field);
  if (scale && !IsSaneScale(*scale)) {
    std::ostringstream found;
    found << scale->x << " " << scale->y << " " << scale->z;
    context.json.Error(FieldPath(field, "stickerScale"),
                       found.str() + ": each axis must lie between -" + kMaxScaleText + " and " +
                           kMaxScaleText + " world units (0 0 0 takes the texture's size)");
    return std::nullopt;
  }
  if (!id || info.sticker == nullptr || !position || !scale) return std::nullopt;
  info.id = *id;
  // at() would throw on a missing key, but a non-null texture means ReadTexture has already found
  // this member and read it as a string.
  info.stickerFile = object->at("sticker").get<std::string>();
  info.stickerPosition = *position;
  info.stickerScale = *scale;
  return info;
}

std::optional<Page> ReadPage(ReadContext& context, const json& value, const std::string& field) {
  const json* object = context.json.Object(value, field);
  if (object == nullptr) return std::nullopt;
  context.json.WarnUnknown(*object, {"pageTexture", "pageAlpha", "stickers"}, field);
  Page page;
  page.pageTexture = ReadTexture(context, *object, "pageTexture", field, engine::TextureUse::Draw);
  page.pageAlpha = ReadTexture(context, *object, "pageAlpha", field, engine::TextureUse::Mask);
  // Carries on after a bad texture so that the pictures' problems are found in the same pass; the
  // flag then withholds the page at the end.
  bool complete = page.pageTexture != nullptr && page.pageAlpha != nullptr;
  const std::string stickersField = FieldPath(field, "stickers");
  const json* stickers = context.json.Member(*object, "stickers", stickersField);
  if (stickers != nullptr) stickers = context.json.Array(*stickers, stickersField);
  if (stickers == nullptr) return std::nullopt;
  for (size_t i = 0; i < stickers->size(); ++i) {
    auto sticker = ReadSticker(context, (*stickers)[i], FieldPath(stickersField, i));
    if (sticker) page.stickers.push_back(std::move(*sticker));
    // Moving the picture out above leaves the optional engaged, so has_value() still tells whether
    // it was read.
    complete = complete && sticker.has_value();
  }
  return complete ? std::optional<Page>(std::move(page)) : std::nullopt;
}

// A page that can't be read is dropped, which shifts the later pages down. That never reaches a
// player: whatever dropped it, an error or a refused texture, makes LoadLevel discard the whole
// level.
void ReadPages(ReadContext& context, const json& object, Level& level) {
  const json* pages = context.json.Member(object, "pages", "pages");
  if (pages != nullptr) pages = context.json.Array(*pages, "pages");
  if (pages == nullptr) return;
  if (pages->empty()) context.json.Error("pages", "a level needs at least one page");
  for (size_t i = 0; i < pages->size(); ++i) {
    auto page = ReadPage(context, (*pages)[i], FieldPath("pages", i));
    if (page) level.pages.push_back(std::move(*page));
  }
}

// Repeated ids are kept, since each entry is one picture to cut: [3, 3, 5] asks for two of id 3
// and one of id 5. LevelManager counts them that way when it arms pictures. An empty list draws no
// error here.
void ReadRequests(ReadContext& context, const json& object, Level& level) {
  const json* requests = context.json.Member(object, "stickersOnLevel", "stickersOnLevel");
  if (requests != nullptr) requests = context.json.Array(*requests, "stickersOnLevel");
  if (requests == nullptr) return;
  for (size_t i = 0; i < requests->size(); ++i) {
    const std::string field = FieldPath("stickersOnLevel", i);
    const auto id = context.json.Int((*requests)[i], field);
    if (!id) continue;
    WarnIfUnnamed(context.json, context.names, *id, field);
    level.stickersOnLevel.push_back(*id);
  }
}

// The list `key` of a folder's own file, {"formatVersion": 1, "KEY": [...]}, at `path`; null
// after recording why it cannot be read. `document` holds the file read.
const json* ReadListFile(LevelJson& reader, const LevelAssetPath& path, const char* key,
                         std::optional<json>& document) {
  if (!path.ok()) {
    reader.Error("file", path.problem);
    return nullptr;
  }
  // The returned pointer leads into this value, so the caller has to own the document and keep it
  // unchanged for as long as it uses the list.
  document = reader.Read(path.file);
  if (!document) return nullptr;
  const json* object = reader.Object(*document, "file");
  if (object == nullptr || !ReadVersion(reader, *object)) return nullptr;
  reader.WarnUnknown(*object, {"formatVersion", key}, "");
  const json* list = reader.Member(*object, key, key);
  return list != nullptr ? reader.Array(*list, key) : nullptr;
}

}  // namespace

// Settles the root once, with symlinks followed, as the base that every later path is resolved
// against. The error_code overloads keep a failure from throwing; if canonical fails, the absolute
// path, tidied as text only, is used instead.
LevelLoader::LevelLoader(const std::filesystem::path& assetsFolder, engine::TextureCache& textures)
    : textures_(textures) {
  std::error_code error;
  root_ = std::filesystem::canonical(assetsFolder, error);
  if (error) root_ = std::filesystem::absolute(assetsFolder, error).lexically_normal();
}

// The problem list may already hold errors from earlier files, so success is judged by whether the
// count grew: 2 before and 2 after accepts the level, 2 before and 3 after refuses it. Ids are
// checked against names_, which is empty until LoadCatalog has filled it.
std::optional<Level> LevelLoader::LoadLevel(const std::string& file, LevelProblems& problems) {
  const size_t errorsBefore = ErrorCount(problems);
  LevelJson reader(file, problems);
  const LevelAssetPath path = LevelAssetPath::Resolve(root_, file);
  if (!path.ok()) {
    reader.Error("file", path.problem);
    return std::nullopt;
  }
  const auto document = reader.Read(path.file);
  if (!document) return std::nullopt;
  const json* object = reader.Object(*document, "file");
  if (object == nullptr || !ReadVersion(reader, *object)) return std::nullopt;
  reader.WarnUnknown(*object, {"formatVersion", "pages", "stickersOnLevel"}, "");

  ReadContext context{reader, names_, root_, textures_, overBudget_};
  Level level;
  level.file = file;
  ReadPages(context, *object, level);
  ReadRequests(context, *object, level);
  // overBudget_ is not cleared between calls, so once a texture has been refused, later calls on
  // this loader return nothing as well.
  if (ErrorCount(problems) != errorsBefore || !overBudget_.empty()) return std::nullopt;
  return level;
}

PictureNames LevelLoader::LoadPictureNames(LevelProblems& problems) {
  PictureNames names;
  LevelJson reader(PictureNames::kFile, problems);
  const LevelAssetPath path = LevelAssetPath::Resolve(root_, PictureNames::kFile);
  std::error_code error;
  // A missing file is normal and yields no names and no problem. A path that doesn't resolve, or
  // an existence test that itself fails, goes on to ReadListFile, which records the reason.
  if (path.ok() && !std::filesystem::exists(path.file, error) && !error) return names;
  std::optional<json> document;
  const json* pictures = ReadListFile(reader, path, "pictures", document);
  if (pictures == nullptr) return names;
  for (size_t i = 0; i < pictures->size(); ++i) {
    const std::string field = FieldPath("pictures", i);
    const json* entry = reader.Object((*pictures)[i], field);
    if (entry == nullptr) continue;
    reader.WarnUnknown(*entry, {"id", "name"}, field);
    const json* idValue = reader.Member(*entry, "id", FieldPath(field, "id"));
    const json* nameValue = reader.Member(*entry, "name", FieldPath(field, "name"));
    // Tested only after both lookups, so an entry lacking both members is reported for both. A bad
    // entry is skipped by itself; the names around it are still added.
    if (idValue == nullptr || nameValue == nullptr) continue;
    const std::optional<int> number = reader.Int(*idValue, FieldPath(field, "id"));
    const std::optional<std::string> text = reader.String(*nameValue, FieldPath(field, "name"));
    if (!number || !text) continue;
    const int id = *number;
    const std::string& name = *text;
    // One error at most from this chain, and names.Add comes last so that a reserved id or
    // malformed name is never stored.
    if (id < PictureNames::kFirstOwnId) {
      reader.Error(FieldPath(field, "id"),
                   std::to_string(id) + " is one of the game's own ids (0 to " +
                       std::to_string(kStickerRefCount - 1) + "); a folder names its own from " +
                       std::to_string(PictureNames::kFirstOwnId) + " on");
    } else if (!IsPictureName(name)) {
      reader.Error(FieldPath(field, "name"),
                   "\"" + name + "\" is not a picture name: capitals, digits and _, as PIZZA");
    } else if (!names.Add(id, name)) {
      reader.Error(field,
                   "id " + std::to_string(id) + " or the name " + name + " is named already");
    }
  }
  return names;
}

LevelCatalog LevelLoader::LoadCatalog() {
  LevelCatalog catalog;
  LevelJson reader(kIndexFile, catalog.problems);
  // Resolved like every other path: a symlinked index or levels folder must not lead out.
  std::optional<json> document;
  const json* files =
      ReadListFile(reader, LevelAssetPath::Resolve(root_, kIndexFile), "levels", document);
  if (files == nullptr) return catalog;
  // Loading goes on with nothing to loop over; the error recorded here keeps the layout and
  // sequence checks from running on an empty catalogue.
  if (files->empty()) reader.Error("levels", "the level list is empty; the game needs one level");
  // Must come before the loop below, because LoadLevel looks up picture ids in names_.
  names_ = LoadPictureNames(catalog.problems);
  catalog.names = names_;
  std::vector<IndexEntry> listed;
  for (size_t i = 0; i < files->size(); ++i) {
    const std::string field = FieldPath("levels", i);
    const auto file = reader.String((*files)[i], field);
    if (!file) continue;
    const LevelAssetPath path = LevelAssetPath::Resolve(root_, *file);
    std::error_code error;
    if (path.ok()) {
      // A missing file is reported against its index entry and skipped, so LoadLevel doesn't
      // report it a second time. A path that fails to resolve is still passed on, because
      // LoadLevel is what records that problem.
      if (!std::filesystem::exists(path.file, error) && !error) {
        reader.Error(field, MissingLevelFile(root_, *file));
        continue;
      }
      listed.push_back({*file, path.file});
    }
    auto level = LoadLevel(*file, catalog.problems);
    // Tested before the level is stored and ends the whole load: later levels are not read, and
    // the index, layout and sequence checks are skipped.
    if (!overBudget_.empty()) {
      catalog.problems.push_back(
          {root_.string(), "textures",
           "decoded, they take more than the " + Megabytes(textures_.budgetBytes()) +
               " a level folder may use (the first past it: " + *file + ": " + overBudget_ + ")"});
      return catalog;
    }
    if (level) catalog.levels.push_back({*file, std::move(*level)});
  }
  auto add = [&catalog](const LevelProblems& more) {
    catalog.problems.insert(catalog.problems.end(), more.begin(), more.end());
  };
  // Runs even when levels failed to load, since it needs only the index entries and their paths.
  add(CheckLevelIndex(root_, listed));
  // A catalogue that loaded is checked as a player meets it, so no caller starts a sequence
  // that leaves a player stuck (problems of a catalogue that lost levels would only echo the
  // loader's).
  if (catalog.ok()) {
    // An error found here doesn't hold back the sequence check, so both sets of problems show up
    // in one run; only the tutorial check depends on their outcome.
    add(CheckLevelLayout(catalog.levels, names_));
    add(CheckLevelSequence(catalog.levels, names_));
    // The tutorial is played only along a sequence that can be played.
    if (catalog.ok()) add(CheckTutorialLevels(catalog.levels, names_));
  }
  return catalog;
}

}  // namespace game
