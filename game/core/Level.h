// The level definition: a magazine of pages with pictures placed on them, and the pictures a
// level asks the player to cut out. Loaded from JSON by LevelLoader; read by the magazine,
// the HUD and the scrapbook.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/math/Vector.h"

namespace game {

// The picture identities. They travel as plain ints with this numbering and are compared
// only for equality.
enum class StickerRef : int32_t {
  AIRPLANE = 0,
  BALLOON_BLUE = 1,
  BALLOON_PINK = 2,
  BASKETBALL = 3,
  BRAIN = 4,
  BRUSH = 5,
  CLOUD = 6,
  CREAM = 7,
  CROWN = 8,
  FUN = 9,
  ICE_CREAM = 10,
  LANDSCAPE = 11,
  LIPSTICK = 12,
  MIRROR = 13,
  ORNAMENT = 14,
  POPSICLE = 15,
  STARS = 16,
  STRAWBERRY = 17,
  SUN = 18,
  SUNFLOWER = 19,
  YUMMY = 20,
};

constexpr int kStickerRefCount = 21;

// The member name of an id ("CROWN"), or nothing for an id outside the catalogue.
std::optional<std::string_view> StickerRefName(int id);

// The scale a picture gets when its level sets none: the texture's aspect kept on a page.
engine::Vector3 DefaultStickerScale(int width, int height);

struct StickerInfo {
  int id = 0;
  engine::TexturePtr sticker;
  engine::Vector3 stickerPosition;
  engine::Vector3 stickerScale;  // all zero (length below 1e-9) means "not set"
  std::string stickerFile = {};  // the texture's name as the level file gives it: for an author

  // stickerScale, or the default scale of the picture's texture when none is set.
  engine::Vector3 EffectiveScale() const;
};

struct Page {
  engine::TexturePtr pageTexture;
  engine::TexturePtr pageAlpha;
  std::vector<StickerInfo> stickers;
};

struct Level {
  std::vector<Page> pages;
  std::vector<int> stickersOnLevel;
  std::string file;  // where it was loaded from, as the index names it: for an author's lines
};

}  // namespace game
