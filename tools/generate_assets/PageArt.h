// Magazine pages that read as printed pages: a masthead, headline bars, columns of grey text
// lines, colour blocks where the pictures are printed and framed photos, on paper; and each
// page's transparency mask with rounded corners and a torn binding edge. Drawn by
// generate_assets from the layout the magazine plan computes.
#pragma once

#include <string>
#include <vector>

#include "tools/generate_assets/Canvas.h"
#include "tools/generate_assets/Lettering.h"

namespace tools {

constexpr int kPageWidth = 512;   // pixels
constexpr int kPageHeight = 752;  // pixels; the page object is 0.68 as wide as tall

struct PageRect {
  float x, y, w, h;  // pixels, from the top-left corner
};

struct PageLayout {
  std::string title;
  std::string kicker;                  // the line under the title
  std::vector<std::string> headlines;  // one per text module, reused in turn
  Rgba accent, accent2, paper;
  std::vector<Rgba> blockColours;
  int number = 1;          // printed page number
  bool b_tornLeft = true;  // which side was torn out of the magazine
  uint32_t seed = 1;

  std::vector<PageRect> pictureBlocks;  // colour blocks behind the pictures
  std::vector<PageRect> textModules;    // headline bar and text lines
  std::vector<PageRect> sideTexts;      // text lines beside a picture
  std::vector<PageRect> photos;         // framed photos
};

struct PageArt {
  Canvas image;
  Canvas mask;
};

PageArt DrawPage(const PageLayout& layout, const Font& font);

}  // namespace tools
