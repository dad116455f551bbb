/*
 * Replays the cutting of pictures over a list of levels to find requests that cannot be met or
 * that don't suit the tutorial. Both checks lay out the first level's pictures as one flat list in
 * page order, then mark pictures as cut, level by level. The marks carry over from one level to
 * the next, so the levels must come in play order. One check reports errors for the whole list,
 * the other warnings for the opening levels; each builds its own list, so neither affects the
 * other.
 */
#include "game/core/LevelSequenceCheck.h"

#include <map>

namespace game {

namespace {

// The tutorial guides the first two levels played.
constexpr size_t kTutorialLevels = 2;

struct BuiltPicture {
  int id;
  int page;
  bool b_cut = false;
};

std::string Describe(int id) {
  const auto name = StickerRefName(id);
  return "id " + std::to_string(id) + (name ? " (" + std::string(*name) + ")" : "");
}

std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Pictures come out in page order, then in their order on the page. CutFirst relies on this to
// pick the earliest page that still has the id.
std::vector<BuiltPicture> BuildMagazine(const Level& first) {
  std::vector<BuiltPicture> pictures;
  for (size_t page = 0; page < first.pages.size(); ++page) {
    for (const StickerInfo& info : first.pages[page].stickers)
      pictures.push_back({info.id, static_cast<int>(page)});
  }
  return pictures;
}

// Cuts the first uncut picture with `id`; null when none is left.
const BuiltPicture* CutFirst(std::vector<BuiltPicture>& pictures, int id) {
  // With an id on pages 0 and 2, the first call returns the page 0 picture and the second the page
  // 2 one. The pointer stays valid only while the vector isn't resized.
  for (BuiltPicture& picture : pictures) {
    if (picture.id == id && !picture.b_cut) {
      picture.b_cut = true;
      return &picture;
    }
  }
  return nullptr;
}

// Counts cut pictures too, so the result stays the same through the whole replay.
size_t CountBuilt(const std::vector<BuiltPicture>& pictures, int id) {
  size_t count = 0;
  for (const BuiltPicture& picture : pictures) count += picture.id == id ? 1 : 0;
  return count;
}

}  // namespace

LevelProblems CheckLevelSequence(const std::vector<LoadedLevel>& levels) {
  LevelProblems problems;
  // Needed before front(), which is undefined on an empty vector.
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
      // The map starts a new id at 0, so this holds only at its first mention. Requests 7, 3, 7
      // give the order 7, 3, with counts 2 and 1 and first indexes 0 and 1.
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
        // Leaves out the shortage error below, which would report the same id twice.
        continue;
      }
      // The count is tested first, so no picture beyond the requested number is marked. Pictures
      // cut here stay used up for later levels even when this level falls short.
      size_t cut = 0;
      while (cut < requested[id] && CutFirst(magazine, id)) ++cut;
      if (cut < requested[id]) {
        // The loop ran out of pictures, so those it didn't cut itself went to earlier levels: with
        // 3 built, 3 requested and 2 cut here, 1 was cut before.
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

LevelProblems CheckTutorialLevels(const std::vector<LoadedLevel>& levels) {
  LevelProblems problems;
  if (levels.empty()) return problems;
  std::vector<BuiltPicture> magazine = BuildMagazine(levels.front().level);
  for (size_t l = 0; l < levels.size() && l < kTutorialLevels; ++l) {
    const LoadedLevel& loaded = levels[l];
    const std::vector<int>& requests = loaded.level.stickersOnLevel;
    int previousPage = -1;
    for (size_t i = 0; i < requests.size(); ++i) {
      const BuiltPicture* cut = CutFirst(magazine, requests[i]);
      // Leaves previousPage as it was, so the next picture is compared with the last one found.
      if (!cut) continue;  // the sequence check reports it
      const std::string where = Describe(requests[i]) + " is on page " + std::to_string(cut->page);
      auto warn = [&](const std::string& why) {
        problems.push_back({loaded.file, "stickersOnLevel[" + std::to_string(i) + "]", where + why,
                            LevelProblem::Severity::Warning});
      };
      if (i == 0 && cut->page != 0) {
        warn(
            ": the tutorial keeps only page 0 in view and points at the first requested "
            "picture there");
      } else if (i > 0 && cut->page <= previousPage) {
        warn((cut->page == previousPage
                  ? ", as is the picture before it"
                  : ", before page " + std::to_string(previousPage) + " of the picture before it") +
             std::string(": the tutorial tells the player the next image is on another page, "
                         "after a swipe forward"));
      }
      previousPage = cut->page;
    }
  }
  return problems;
}

}  // namespace game
