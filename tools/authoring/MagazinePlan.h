// The plan the generator draws a magazine from, as data an author edits: the folder's
// magazine.json. Each page, top to bottom, with its masthead, colours and the pictures it lays
// out in two columns (by name), the pictures an author placed on it where they chose
// (`scrapbook levels add-picture` adds them), and the pictures each level asks for, in play
// order. Problems come back as the loader's lines ("magazine.json: pages[0].title: is missing").
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/core/LevelProblem.h"
#include "game/core/PictureNames.h"

namespace tools {

// A picture an author placed on a page, from an image of their own.
struct PlacedPlan {
  int id = 0;
  std::string name;
  std::string image;   // relative to the assets folder: "stickers/pizza.png"
  float x = 0, y = 0;  // page units, as stickerPosition
  float width = 0;     // share of the page's width; 0: the image's default scale
};

struct PagePlan {
  std::string title, kicker;
  std::vector<std::string> headlines;
  std::string accent, accent2, paper;  // "#rrggbb"
  std::vector<std::string> blocks;     // the colours of the blocks behind the pictures, in turn
  std::vector<std::string> pictures;   // laid out in columns, in this order
  std::vector<PlacedPlan> placed;
};

struct MagazinePlan {
  std::vector<PagePlan> pages;
  std::vector<std::vector<std::string>> levels;
  game::PictureNames names;  // the game's, and the placed pictures' own
};

inline constexpr const char* kPlanFile = "magazine.json";

std::optional<MagazinePlan> ReadMagazinePlan(const std::filesystem::path& assets,
                                             game::LevelProblems& problems);
// The plan's text, as the generator and `levels add-picture` write it.
std::string MagazinePlanText(const MagazinePlan& plan);

}  // namespace tools
