#include "game/core/LevelSequenceCheck.h"

#include <map>

namespace game {

namespace {

struct BuiltPicture {
  int id;
  bool b_cut = false;
};

std::string Describe(int id) {
  const auto name = StickerRefName(id);
  return "id " + std::to_string(id) + (name ? " (" + std::string(*name) + ")" : "");
}

std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::vector<BuiltPicture> BuildMagazine(const Level& first) {
  std::vector<BuiltPicture> pictures;
  for (const Page& page : first.pages) {
    for (const StickerInfo& info : page.stickers) pictures.push_back({info.id});
  }
  return pictures;
}

// Cuts the first uncut picture with `id`; false when none is left.
bool CutFirst(std::vector<BuiltPicture>& pictures, int id) {
  for (BuiltPicture& picture : pictures) {
    if (picture.id == id && !picture.b_cut) {
      picture.b_cut = true;
      return true;
    }
  }
  return false;
}

size_t CountBuilt(const std::vector<BuiltPicture>& pictures, int id) {
  size_t count = 0;
  for (const BuiltPicture& picture : pictures) count += picture.id == id ? 1 : 0;
  return count;
}

}  // namespace

LevelProblems CheckLevelSequence(const std::vector<LoadedLevel>& levels) {
  LevelProblems problems;
  if (levels.empty()) return problems;
  const LoadedLevel& first = levels.front();
  std::vector<BuiltPicture> magazine = BuildMagazine(first.level);

  for (const LoadedLevel& loaded : levels) {
    const Level& level = loaded.level;
    auto error = [&](const std::string& field, const std::string& what) {
      problems.push_back({loaded.file, field, what, LevelProblem::Severity::Error});
    };
    if (level.pages.size() != first.level.pages.size()) {
      error("pages", "has " + Plural(level.pages.size(), "page", "pages") + ", but the magazine " +
                         "is built from " + first.file + " with " +
                         std::to_string(first.level.pages.size()));
    }
    if (level.stickersOnLevel.empty()) {
      error("stickersOnLevel", "is empty, so the level can never end");
    }

    // Requests counted per id, duplicates included, in order of first mention.
    std::vector<int> order;
    std::map<int, size_t> requested;
    std::map<int, size_t> firstIndex;
    for (size_t i = 0; i < level.stickersOnLevel.size(); ++i) {
      const int id = level.stickersOnLevel[i];
      if (requested[id]++ == 0) {
        order.push_back(id);
        firstIndex[id] = i;
      }
    }
    for (const int id : order) {
      const std::string field = "stickersOnLevel[" + std::to_string(firstIndex[id]) + "]";
      const size_t built = CountBuilt(magazine, id);
      if (built == 0) {
        error(field,
              Describe(id) + " is on none of the built pages (the magazine of " + first.file + ")");
        continue;
      }
      size_t cut = 0;
      while (cut < requested[id] && CutFirst(magazine, id)) ++cut;
      if (cut < requested[id]) {
        const std::string earlier = cut == 0 ? "all" : std::to_string(built - cut);
        error(field, Describe(id) + " is requested " + Plural(requested[id], "time", "times") +
                         ", but " +
                         (cut == 0 ? "no uncut picture"
                                   : "only " + Plural(cut, "uncut picture", "uncut pictures")) +
                         " with it " + (cut <= 1 ? "is" : "are") + " left on the built pages (" +
                         Plural(built, "picture", "pictures") + ", " + earlier +
                         " cut in earlier levels)");
      }
    }
  }
  return problems;
}

}  // namespace game
