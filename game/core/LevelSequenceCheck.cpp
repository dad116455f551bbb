#include "game/core/LevelSequenceCheck.h"

#include <algorithm>
#include <map>
#include <set>

namespace game {

namespace {

// The tutorial guides the first two levels played.
constexpr size_t kTutorialLevels = 2;

// One picture of the built magazine, as the simulation plays it.
struct BuiltPicture {
  const StickerInfo* info;
  int page;
  int cutIn = -1;  // the level that cut it; -1 while uncut
};

std::string Plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::vector<BuiltPicture> BuildMagazine(const Level& first) {
  std::vector<BuiltPicture> pictures;
  for (size_t page = 0; page < first.pages.size(); ++page) {
    for (const StickerInfo& info : first.pages[page].stickers)
      pictures.push_back({&info, static_cast<int>(page)});
  }
  return pictures;
}

// Cuts, in level `level`, the first uncut picture with `id`, on `page` when one is given;
// null when none is left.
BuiltPicture* CutFirst(std::vector<BuiltPicture>& pictures, int id, int level, int page = -1) {
  for (BuiltPicture& picture : pictures) {
    if (picture.info->id == id && picture.cutIn < 0 && (page < 0 || picture.page == page)) {
      picture.cutIn = level;
      return &picture;
    }
  }
  return nullptr;
}

size_t CountBuilt(const std::vector<BuiltPicture>& pictures, int id) {
  return static_cast<size_t>(std::count_if(
      pictures.begin(), pictures.end(), [id](const BuiltPicture& p) { return p.info->id == id; }));
}

// The picture whose image the HUD's icon and the tray's sticker show for `id`: the first with
// it on the level's own pages, as GameplayWindow looks it up.
const StickerInfo* ShownFor(const Level& level, int id) {
  for (const Page& page : level.pages)
    for (const StickerInfo& info : page.stickers)
      if (info.id == id) return &info;
  return nullptr;
}

// "levels/a.json (levels[0] of levels/index.json) and levels/c.json (levels[2])": the levels
// before `level` that cut the pictures with `id`.
std::string CutBy(const std::vector<BuiltPicture>& pictures, int id,
                  const std::vector<LoadedLevel>& levels, int level) {
  std::set<int> cutters;
  for (const BuiltPicture& p : pictures)
    if (p.info->id == id && p.cutIn >= 0 && p.cutIn < level) cutters.insert(p.cutIn);
  std::string text;
  size_t n = 0;
  for (int l : cutters) {
    text += n == 0 ? "" : n + 1 == cutters.size() ? " and " : ", ";
    text += levels[l].file + " (levels[" + std::to_string(l) + "]" +
            (n == 0 ? std::string(" of ") + LevelLoader::kIndexFile : "") + ")";
    ++n;
  }
  return text;
}

// "its 1 picture was", "2 of its 3 pictures were": the pictures with an id that earlier levels cut.
std::string CutPictures(size_t built, size_t left) {
  const size_t gone = built - left;
  if (gone == built) return "its " + Plural(built, "picture was", "pictures were");
  return std::to_string(gone) + " of its " + Plural(built, "picture", "pictures") +
         (gone == 1 ? " was" : " were");
}

}  // namespace

LevelProblems CheckLevelSequence(const std::vector<LoadedLevel>& levels,
                                 const PictureNames& names) {
  LevelProblems problems;
  if (levels.empty()) return problems;
  const LoadedLevel& first = levels.front();
  std::vector<BuiltPicture> magazine = BuildMagazine(first.level);

  for (size_t l = 0; l < levels.size(); ++l) {
    const LoadedLevel& loaded = levels[l];
    const Level& level = loaded.level;
    auto report = [&](const std::string& field, const std::string& what,
                      LevelProblem::Severity severity = LevelProblem::Severity::Error) {
      problems.push_back({loaded.file, field, what, severity});
    };
    if (level.pages.size() != first.level.pages.size()) {
      report("pages", "has " + Plural(level.pages.size(), "page", "pages") +
                          ", but the magazine is built from " + first.file + " with " +
                          std::to_string(first.level.pages.size()));
    }
    if (level.stickersOnLevel.empty()) {
      report("stickersOnLevel", "is empty, so the level can never end");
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
    std::set<int> pagesVisited;
    bool allCut = true;
    for (const int id : order) {
      const std::string field = "stickersOnLevel[" + std::to_string(firstIndex[id]) + "]";
      const size_t built = CountBuilt(magazine, id);
      if (built == 0) {
        report(field, names.Describe(id) + " is on none of the built pages (the magazine of " +
                          first.file + ")");
        allCut = false;
        continue;
      }
      const StickerInfo* shown = ShownFor(level, id);
      size_t left = 0;
      bool looksLikeOneLeft = false;
      for (const BuiltPicture& p : magazine) {
        if (p.info->id != id || p.cutIn >= 0) continue;
        ++left;
        if (shown && p.info->sticker == shown->sticker) looksLikeOneLeft = true;
      }
      const BuiltPicture* firstCut = nullptr;
      for (size_t cut = 0; cut < requested[id]; ++cut) {
        const BuiltPicture* picture = CutFirst(magazine, id, static_cast<int>(l));
        if (!picture) break;
        if (!firstCut) firstCut = picture;
        pagesVisited.insert(picture->page);
      }
      if (left < requested[id]) {
        allCut = false;
        const std::string asked =
            names.Describe(id) + " is requested " + Plural(requested[id], "time", "times");
        if (left == built) {
          report(field, asked + ", but the built pages hold only " +
                            Plural(built, "picture", "pictures") +
                            " with it: add one to the "
                            "pages of " +
                            first.file + ", or ask for it fewer times");
        } else {
          report(field,
                 asked + ", but " +
                     (left == 0 ? "no uncut picture"
                                : "only " + Plural(left, "uncut picture", "uncut pictures")) +
                     " with it " + (left <= 1 ? "is" : "are") +
                     " left on the built pages: " + CutPictures(built, left) + " cut in " +
                     CutBy(magazine, id, levels, static_cast<int>(l)) +
                     ", and a picture cut in one level is gone for the levels after it; add one "
                     "with the id to the pages of " +
                     first.file + ", or ask for another");
        }
      } else if (!shown) {
        report(field, names.Describe(id) +
                          " is on none of this level's own pages, where the HUD and the tray "
                          "take the image of a picture asked for: its icon shows nothing (give " +
                          loaded.file + " the pages of " + first.file + ")");
      } else if (!looksLikeOneLeft) {
        report(field, "the HUD shows " + names.Describe(id) + " as \"" + shown->stickerFile +
                          "\", but the picture with it left to cut shows \"" +
                          firstCut->info->stickerFile +
                          "\": a player looks for a picture that is not there");
      }
    }
    if (allCut && pagesVisited.size() == 1 && level.stickersOnLevel.size() > 1) {
      report("stickersOnLevel",
             "every picture it asks for is on page " + std::to_string(*pagesVisited.begin()) +
                 ": the player never turns a page",
             LevelProblem::Severity::Warning);
    }
  }
  return problems;
}

std::vector<std::vector<int>> PagesCutFrom(const std::vector<LoadedLevel>& levels) {
  std::vector<std::vector<int>> pages;
  if (levels.empty()) return pages;
  std::vector<BuiltPicture> magazine = BuildMagazine(levels.front().level);
  for (size_t l = 0; l < levels.size(); ++l) {
    pages.emplace_back();
    for (const int id : levels[l].level.stickersOnLevel) {
      const BuiltPicture* cut = CutFirst(magazine, id, static_cast<int>(l));
      pages.back().push_back(cut ? cut->page : -1);
    }
  }
  return pages;
}

LevelProblems CheckTutorialLevels(const std::vector<LoadedLevel>& levels,
                                  const PictureNames& names) {
  LevelProblems problems;
  if (levels.empty()) return problems;
  std::vector<BuiltPicture> magazine = BuildMagazine(levels.front().level);
  const int pageCount = static_cast<int>(levels.front().level.pages.size());
  for (size_t l = 0; l < levels.size() && l < kTutorialLevels; ++l) {
    const LoadedLevel& loaded = levels[l];
    const std::vector<int>& requests = loaded.level.stickersOnLevel;
    // What can be cut of each request: more than the pictures left is the sequence check's.
    std::map<int, size_t> wanted;
    for (const int id : requests) ++wanted[id];
    size_t total = 0;
    for (auto& [id, count] : wanted) {
      count =
          std::min(count, static_cast<size_t>(std::count_if(
                              magazine.begin(), magazine.end(), [id = id](const BuiltPicture& p) {
                                return p.info->id == id && p.cutIn < 0;
                              })));
      total += count;
    }
    if (total == 0) continue;
    // The first picture of `page`, in its order, that the level still asks for.
    auto hint = [&](int page) -> BuiltPicture* {
      for (BuiltPicture& p : magazine)
        if (p.page == page && p.cutIn < 0 && wanted[p.info->id] > 0) return &p;
      return nullptr;
    };
    // The first request the tutorial has not led to yet.
    std::map<int, size_t> made;
    auto next = [&] {
      std::map<int, size_t> seen;
      for (size_t i = 0; i < requests.size(); ++i)
        if (seen[requests[i]]++ >= made[requests[i]]) return i;
      return requests.size();
    };
    // Page 0 first; after each cut, the swipes forward go on page by page (a page with nothing
    // to find asks for the swipe again) to the first page with a picture still asked for.
    size_t cuts = 0;
    BuiltPicture* hinted = hint(0);
    if (!hinted)
      problems.push_back({loaded.file, "stickersOnLevel[" + std::to_string(next()) + "]",
                          "the tutorial shows page 0 alone and points at the first picture there "
                          "that the level asks for, and page 0 holds none: swipes are held back "
                          "until a picture it points at is cut, so a new player can do nothing; "
                          "ask for a picture of page 0 first",
                          LevelProblem::Severity::Error});
    while (hinted) {
      hinted->cutIn = static_cast<int>(l);
      --wanted[hinted->info->id];
      ++made[hinted->info->id];
      if (++cuts == total) break;
      const int from = hinted->page;
      hinted = nullptr;
      for (int page = from + 1; page < pageCount && !hinted; ++page) hinted = hint(page);
      if (hinted) continue;
      // What is left lies on this page or behind it: the swipes forward end at the last page.
      const BuiltPicture* left = nullptr;
      for (const BuiltPicture& p : magazine)
        if (!left && p.cutIn < 0 && wanted[p.info->id] > 0) left = &p;
      problems.push_back(
          {loaded.file, "stickersOnLevel[" + std::to_string(next()) + "]",
           "after the cut on page " + std::to_string(from) +
               ", the tutorial says the next image is on another page and leads forward, but " +
               names.Describe(left->info->id) + " is on page " + std::to_string(left->page) +
               (left->page == from ? ", the same one" : ", behind it") +
               ": a new player swipes on to the last page and looks for it on their own; ask for "
               "one picture a page, on pages 0, 1, 2 and on",
           LevelProblem::Severity::Warning});
    }
    // The cuts the tutorial did not lead to are made as the sequence check makes them.
    for (const auto& [id, count] : wanted)
      for (size_t c = 0; c < count; ++c) CutFirst(magazine, id, static_cast<int>(l));
  }
  return problems;
}

}  // namespace game
