/*
 * Measures where pictures land on their pages and reports those a player could not properly see or
 * touch. CheckLevelLayout runs MagazineCheck on the first level only, since the magazine is built
 * from its pages; it then checks how many pictures each level asks for and compares the later
 * levels' pages with the first's. Pictures are reduced to flat rectangles in page units, and the
 * shares of area they have on the page or in common are held against the constants below to choose
 * an error, a warning or nothing.
 */
#include "game/core/LevelLayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

namespace game {

namespace {

using Severity = LevelProblem::Severity;

constexpr float kPictureSide = 10;          // a picture's quad is 10 × its scale, in page units
constexpr float kStackGap = 0.05f;          // page units between two pages of the stack
constexpr float kEdgeTolerance = 0.01f;     // of a picture's area that may hang past its page
constexpr float kOverlapTolerance = 0.05f;  // of the smaller picture two may share
constexpr float kHidden = 0.9f;             // of the smaller picture: too little of it shows
constexpr float kClearAlpha = 0.05f;        // an edge pixel more opaque than this shows

// A picture's quad on its page, in page units.
struct Footprint {
  float left, right, bottom, top;
  float Area() const { return (right - left) * (top - bottom); }
};

Footprint FootprintOf(const StickerInfo& info) {
  const engine::Vector3 scale = info.EffectiveScale();
  const float w = kPictureSide * std::fabs(scale.x), h = kPictureSide * std::fabs(scale.z);
  return {info.stickerPosition.x - w / 2, info.stickerPosition.x + w / 2,
          info.stickerPosition.y - h / 2, info.stickerPosition.y + h / 2};
}

// Each side is clamped at 0 because rectangles apart in both directions give two negative sides:
// -0.1 times -0.2 would count as 0.02 shared. Rectangles that only touch share nothing.
float SharedArea(const Footprint& a, const Footprint& b) {
  const float w = std::max(0.0f, std::min(a.right, b.right) - std::max(a.left, b.left));
  const float h = std::max(0.0f, std::min(a.top, b.top) - std::max(a.bottom, b.bottom));
  return w * h;
}

// One unit is the whole page, with the origin at its centre; a scale of 0.1 makes a picture as
// wide as the page.
const Footprint kPage{-0.5f, 0.5f, -0.5f, 0.5f};

std::string Fixed(float value, int decimals = 2) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

// Rounds for the message only; the checks use the exact share, so 0.898 reads "90 %" and still
// falls below kHidden.
std::string Percent(float share) {
  return std::to_string(static_cast<int>(std::lround(share * 100))) + " %";
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Whether a pixel of the image's outermost rows and columns shows.
bool OpaqueAtEdge(const engine::Texture2D& image) {
  const int w = image.width(), h = image.height();
  for (int x = 0; x < w; ++x)
    if (image.GetPixel(x, 0).a > kClearAlpha || image.GetPixel(x, h - 1).a > kClearAlpha)
      return true;
  for (int y = 0; y < h; ++y)
    if (image.GetPixel(0, y).a > kClearAlpha || image.GetPixel(w - 1, y).a > kClearAlpha)
      return true;
  return false;
}

class MagazineCheck {
 public:
  MagazineCheck(const LoadedLevel& first, const PictureNames& names, LevelProblems& problems)
      : first_(first), names_(names), problems_(problems) {}

  void Run() {
    const std::vector<Page>& pages = first_.level.pages;
    for (size_t p = 0; p < pages.size(); ++p) {
      // Pictures are checked singly before the pairs. j starts after i so that a pair is compared
      // once; pictures on different pages are not compared.
      for (size_t i = 0; i < pages[p].stickers.size(); ++i) CheckPicture(p, i);
      for (size_t i = 0; i < pages[p].stickers.size(); ++i)
        for (size_t j = i + 1; j < pages[p].stickers.size(); ++j) CheckOverlap(p, i, j);
    }
  }

 private:
  static std::string Field(size_t page, size_t picture, const char* member) {
    return "pages[" + std::to_string(page) + "].stickers[" + std::to_string(picture) + "]." +
           member;
  }

  void Report(const std::string& field, const std::string& what, Severity severity) {
    problems_.push_back({first_.file, field, what, severity});
  }

  void CheckPicture(size_t p, size_t i) {
    const StickerInfo& info = first_.level.pages[p].stickers[i];
    // A wholly zero scale means unset and has become the default here, so it is not reported as a
    // missing width or height.
    const engine::Vector3 scale = info.EffectiveScale();
    if (scale.x <= 0 || scale.z <= 0) {
      Report(Field(p, i, "stickerScale"),
             scale.x == 0 || scale.z == 0
                 ? "gives the picture no width or no height on its page (x is its width, z its "
                   "height, in tenths of the page): it is not drawn"
                 : "is negative across or up (x is its width, z its height): the picture is "
                   "turned over and shows its back",
             Severity::Error);
      // Goes no further, because the share below divides by the picture's area, which is 0 without
      // a width or a height.
      return;
    }
    const Footprint at = FootprintOf(info);
    // A picture from 0.35 to 0.55 across, and within the page upwards, has 0.15 of its 0.2 on the
    // page: onPage is 0.75 and the warning says 25 %. Up to 1 % may hang over unreported.
    const float onPage = SharedArea(at, kPage) / at.Area();
    const engine::Vector3 position = info.stickerPosition;
    if (onPage <= 0) {
      Report(Field(p, i, "stickerPosition"),
             "puts the picture wholly off its page (its centre at " + Fixed(position.x) + ", " +
                 Fixed(position.y) +
                 "; a page spans -0.5 to 0.5 across and up): no phone's screen shows it",
             Severity::Error);
    } else if (onPage < 1 - kEdgeTolerance) {
      Report(Field(p, i, "stickerPosition"),
             "puts " + Percent(1 - onPage) +
                 " of the picture past its page's edge (a page spans "
                 "-0.5 to 0.5 across and up): it hangs over the desk",
             Severity::Warning);
    }
    // Exactly 0 counts as hidden; -0.01 and -0.05 pass, and -0.06 gets the warning. This is
    // separate from the check above, so one picture can be reported for both its place and its
    // depth.
    if (position.z >= 0) {
      Report(Field(p, i, "stickerPosition"),
             "puts the picture at z " + Fixed(position.z) +
                 ", level with or behind its page (below 0 is towards the player; -0.01 lays it "
                 "on the page): the page hides it",
             Severity::Error);
    } else if (position.z < -kStackGap) {
      Report(Field(p, i, "stickerPosition"),
             "stands the picture " + Fixed(-position.z) + " out of its page, more than the " +
                 Fixed(kStackGap) +
                 " between two pages of the stack: it shows through the page "
                 "above",
             Severity::Warning);
    }
    // insert comes first and succeeds once per texture, so an image shared by ten pictures is
    // scanned and reported once, under the first of them to get this far.
    if (info.sticker && checkedImages_.insert(info.sticker.get()).second &&
        OpaqueAtEdge(*info.sticker)) {
      Report(Field(p, i, "sticker"),
             "\"" + info.stickerFile +
                 "\" is not clear at its edges: the cut-out shows the image's rectangle (leave "
                 "a transparent margin round the picture)",
             Severity::Warning);
    }
    // An id without an image name is skipped. Only the stem is compared: "art/Crown.PNG" gives
    // "crown", so the folder, the extension and the letter case of the level's spelling do not
    // matter.
    if (const auto image = names_.ImageFile(info.id)) {
      const std::string stem = Lower(std::filesystem::path(info.stickerFile).stem().string());
      if (stem != std::filesystem::path(*image).stem().string()) {
        Report(Field(p, i, "sticker"),
               "\"" + info.stickerFile + "\" is not named after " + names_.Describe(info.id) +
                   ", whose image would be \"" + *image +
                   "\": if it shows something else, give the picture that one's id",
               Severity::Warning);
      }
    }
  }

  void CheckOverlap(size_t p, size_t i, size_t j) {
    const StickerInfo& a = first_.level.pages[p].stickers[i];
    const StickerInfo& b = first_.level.pages[p].stickers[j];
    const Footprint fa = FootprintOf(a), fb = FootprintOf(b);
    const float smaller = std::min(fa.Area(), fb.Area());
    // A picture without area was reported by CheckPicture already and would divide by zero below.
    if (smaller <= 0) return;
    // Measured against the smaller area, so a small picture wholly inside a large one scores 1.
    // Two pictures 0.2 by 0.2, set 0.15 apart across, share 0.05 of 0.2, or 25 %: a warning. Set
    // 0.01 apart they share 95 %: an error.
    const float shared = SharedArea(fa, fb) / smaller;
    // The finding is filed under j, the later picture in the list; the earlier one is named in the
    // text.
    const std::string other = "pages[" + std::to_string(p) + "].stickers[" + std::to_string(i) +
                              "] (" + names_.Describe(a.id) + ")";
    const std::string what = "puts " + names_.Describe(b.id) + " on " + other + ": they share " +
                             Percent(shared) + " of the smaller one";
    if (shared >= kHidden) {
      Report(Field(p, j, "stickerPosition"),
             what + ", so too little of it shows for a player to see it, or to touch it",
             Severity::Error);
    } else if (shared > kOverlapTolerance) {
      Report(Field(p, j, "stickerPosition"), what, Severity::Warning);
    }
  }

  const LoadedLevel& first_;
  const PictureNames& names_;
  LevelProblems& problems_;
  std::set<const engine::Texture2D*> checkedImages_;
};

// Textures are compared as pointers, positions and scales exactly as stored, and pictures in list
// order. An unset scale therefore differs from the same default written out, and swapping two
// pictures makes the pages differ.
bool SamePictures(const Page& a, const Page& b) {
  if (a.pageTexture != b.pageTexture || a.pageAlpha != b.pageAlpha ||
      a.stickers.size() != b.stickers.size())
    return false;
  for (size_t i = 0; i < a.stickers.size(); ++i) {
    const StickerInfo &x = a.stickers[i], &y = b.stickers[i];
    if (x.id != y.id || x.sticker != y.sticker || x.stickerPosition != y.stickerPosition ||
        x.stickerScale != y.stickerScale)
      return false;
  }
  return true;
}

void CheckRequestCount(const LoadedLevel& loaded, LevelProblems& problems) {
  const size_t count = loaded.level.stickersOnLevel.size();
  if (count == 0) return;  // the sequence check says it can never end
  const std::string asks = "asks for " + std::to_string(count) + " pictures";
  // The limit that gives an error is tested first, as a count over both limits would otherwise get
  // only the warning.
  if (count > kMostRequests) {
    problems.push_back({loaded.file, "stickersOnLevel",
                        asks + ", more than the " + std::to_string(kMostRequests) +
                            " stickers the scrapbook's tray lays out on the screen: the next "
                            "one lies off it and cannot be pasted",
                        Severity::Error});
  } else if (count > kMostRequestsLaidOut || count < kFewestRequestsLaidOut) {
    problems.push_back({loaded.file, "stickersOnLevel",
                        (count == 1 ? std::string("asks for 1 picture") : asks) +
                            "; the HUD's row of icons and the tray are laid out for " +
                            std::to_string(kFewestRequestsLaidOut) + " to " +
                            std::to_string(kMostRequestsLaidOut),
                        Severity::Warning});
  }
}

}  // namespace

LevelProblems CheckLevelLayout(const std::vector<LoadedLevel>& levels, const PictureNames& names) {
  LevelProblems problems;
  if (levels.empty()) return problems;
  const LoadedLevel& first = levels.front();
  MagazineCheck(first, names, problems).Run();
  for (const LoadedLevel& loaded : levels) {
    CheckRequestCount(loaded, problems);
    const std::vector<Page>& pages = loaded.level.pages;
    // The first level is recognised by its address, not its content. A level with another number
    // of pages is not compared here, which also keeps the index into the first level's pages in
    // range.
    if (&loaded == &first || pages.size() != first.level.pages.size()) continue;
    for (size_t p = 0; p < pages.size(); ++p) {
      if (SamePictures(pages[p], first.level.pages[p])) continue;
      problems.push_back({loaded.file, "pages[" + std::to_string(p) + "]",
                          "is not page " + std::to_string(p) + " of " + first.file +
                              ", from which the magazine is built: the game shows that one "
                              "(this one only gives the HUD and the tray a requested picture's "
                              "image)",
                          Severity::Warning});
      // One differing page is enough: later pages of the same level are not reported.
      break;
    }
  }
  return problems;
}

}  // namespace game
