// The scrapbook controller. During the magazine phase its object is inactive; the fade to the
// scrapbook activates it and the fade back closes the book and deactivates it. It holds the
// book's pages, the sticker textures by picture id, and the drag gate.
#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

class ScrapbookManager : public ComponentOf<ScrapbookManager> {
 public:
  static constexpr const char* kPage = "Page";

  Ref<Animator> anim;
  std::vector<Ref<GameObject>> pages;
  std::vector<TexturePtr> stickerTextures;  // by picture id
  float swipeThreshold = 0;
  int currentPage = -1;  // -1: the book is closed
  bool b_isTurning = false;
  Ref<Transform> stickerParent;
  int stickersStuck = 0;
  static bool b_canDrag;

  // Moves one page towards `_newPage` (clamped to -1..2) at once; b_isTurning clears 0.5 s later.
  Routine TurnToPage(int _newPage);
  // Closes the book at once.
  void ResetPage();
};

}  // namespace game
