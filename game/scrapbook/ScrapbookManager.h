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
  // The book's pages are 0..kLastPage (the scene builds that many); -1 is the closed book.
  static constexpr int kLastPage = 2;
  static constexpr float kPageTurnTime = 0.5f;  // seconds before a turn counts as done

  Ref<Animator> anim;
  std::vector<Ref<GameObject>> pages;
  std::vector<TexturePtr> stickerTextures;  // by picture id
  float swipeThreshold = 0;
  int currentPage = -1;  // -1: the book is closed
  bool b_isTurning = false;
  Ref<Transform> stickerParent;
  int stickersStuck = 0;
  static bool b_canDrag;

  // Moves one page towards `_newPage` (clamped to -1..kLastPage) at once; b_isTurning clears
  // kPageTurnTime later.
  Routine TurnToPage(int _newPage);
  // Closes the book at once.
  void ResetPage();
};

}  // namespace game
