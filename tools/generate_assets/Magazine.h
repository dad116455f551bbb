// The bundled magazine and its levels: which pictures sit on which page and where, the page
// layouts around them, and the level files in play order. Written by generate_assets.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/authoring/MagazinePlan.h"
#include "tools/generate_assets/PageArt.h"
#include "tools/generate_assets/StickerArt.h"

namespace tools {

struct PlacedPicture {
  int art;                // index into the sticker art
  float x, y;             // page units: x right, y up, both in [-0.5, 0.5]
  PageRect rect;          // where it lands on the page texture, in pixels
  engine::Vector3 scale;  // as stickerScale: all zero for the default of its image
};

struct MagazinePage {
  std::string texture, alpha;  // relative to the assets folder
  PageLayout layout;
  std::vector<PlacedPicture> pictures;
};

struct Magazine {
  std::vector<MagazinePage> pages;
  std::vector<std::vector<int>> levels;  // the ids each level requests, in play order
};

// Lays the pictures of `plan` out on its pages; `art` gives their sizes. Nothing, after a line
// on stderr, when the plan names a picture with no art.
std::optional<Magazine> PlanMagazine(const MagazinePlan& plan, const std::vector<StickerArt>& art);

// levels/index.json and one file per level, each as its name relative to the assets folder
// and its text.
std::vector<std::pair<std::string, std::string>> LevelFiles(const Magazine& magazine,
                                                            const std::vector<StickerArt>& art);

}  // namespace tools
