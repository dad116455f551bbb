// Magazine pages that read as printed pages: a masthead, headline bars, columns of grey text
// lines, colour blocks where the pictures are printed and framed photos, on paper; and each
// page's transparency mask with rounded corners and a torn binding edge. Drawn by
// generate_assets from the layout the magazine plan computes.
#pragma once

#include <string>
#include <vector>

#include "tools/authoring/Canvas.h"
#include "tools/authoring/Lettering.h"
#include "tools/authoring/PictureBlock.h"

namespace tools {

constexpr int kPageWidth = 512;   // pixels
constexpr int kPageHeight = 752;  // pixels; the page object is 0.68 as wide as tall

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
  // Blocks behind the pictures an author placed, printed over the rest in the first block
  // colour, as `levels add-picture` prints them on a page already drawn.
  std::vector<PageRect> placedBlocks;
};

struct PageArt {
  Canvas image;
  Canvas mask;
};

PageArt DrawPage(const PageLayout& layout, const Font& font);

}  // namespace tools
