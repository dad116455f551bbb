// The scrapbook controller. During the magazine phase its object is inactive; the fade to the
// scrapbook activates it, and each activation lays one sticker per cut-out picture out in the
// tray and starts the tutorial's scrapbook section, which opens the book. Swipes turn the
// book's pages; each pasted sticker is counted, and when all are pasted the score window opens
// over a dim backdrop. The fade back closes the book and deactivates the object. It holds the
// book's pages, the sticker textures by picture id, and the drag gate.
#pragma once

#include <functional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gesture.h"
#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"

namespace game {

using namespace engine;

class Sticker;

class ScrapbookManager : public ComponentOf<ScrapbookManager> {
 public:
  static constexpr const char* kPage = "Page";
  // The book's pages are 0..kLastPage (the scene builds that many); -1 is the closed book.
  static constexpr int kLastPage = 2;
  static constexpr float kPageTurnTime = 0.5f;  // seconds before a turn counts as done

  Ref<Animator> anim;  // "Page" mirrors currentPage
  std::vector<Ref<GameObject>> pages;
  std::vector<TexturePtr> stickerTextures;  // by picture id
  float swipeThreshold = 0;                 // kept for the scene; swipes count by direction
  int currentPage = -1;                     // -1: the book is closed
  bool b_isTurning = false;
  Ref<Transform> stickerParent;  // the tray
  Vector2 traySize;              // world units of the board the tray's stickers lie on, centred
  int stickersStuck = 0;
  static bool b_canDrag;
  // Where a part of the book that its animation moves (the book, which slides as it opens and
  // closes, and each page's leaf) lies once the book rests open on that page; set by the scene.
  struct RestingPlace {
    Ref<Transform> part;
    Vector3 localPosition;
    Quaternion localRotation;
  };
  std::vector<RestingPlace> restingPlaces;

  void ET_Subscribe();
  void ET_Unsubscribe();
  // Left swipes turn a page forward, right swipes back; no gate is asked.
  void On_Swipe(const Gesture& gesture);

  int CurrentPage() const { return currentPage; }
  // Turns towards `page` on this object: one page at most.
  void SetCurrentPage(int page);
  // Moves one page towards `_newPage` (clamped to -1..kLastPage) at once; b_isTurning clears
  // kPageTurnTime later.
  Routine TurnToPage(int _newPage);
  // Closes the book at once.
  void ResetPage();
  // Counts one pasted sticker; when all are pasted, the score comes 0.8 s later.
  void CheckScrapbookOver();
  // Hides the HUD, dims the screen and shows the score window after `_delay` seconds.
  Routine DelayScore(float _delay);
  // Runs `place` with every moving part of the book that holds `page` at its resting place,
  // and puts them back after: what `place` puts on the page lies as it will once the page
  // rests open, wherever the page is in its turn.
  void AtRest(const Transform& page, const std::function<void()>& place);
  // Moves a sticker pasted on `page` (one of `pages`) so that it lies wholly on its paper.
  void KeepOnPage(Sticker& sticker, const Transform& page);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LayOutTray();
  void PlaceInTray(const std::vector<Sticker*>& stickers);
  static Rect BoundsIn(const Transform* frame, const Renderer* renderer);
};

}  // namespace game
