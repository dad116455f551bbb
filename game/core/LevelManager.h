// The controller of the magazine phase. It builds the magazine of the first level into a
// stack of page objects carrying their pictures, arms the pictures the level asks for on the
// current page, turns pages on swipes, ends the phase when enough pictures are cut out, and
// drives the fades to the scrapbook and back. Later levels reuse the built magazine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gesture.h"
#include "engine/render/Gradient.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/core/Level.h"

namespace game {

using namespace engine;

class StickerBehaviour;

class LevelManager : public ComponentOf<LevelManager> {
 public:
  // One cut-out picture: its id and its world scale when it was cut out.
  struct StickerStruct {
    int id = 0;
    Vector3 worldScale;
  };

  static constexpr float kTouchDepth = 10;   // world units in front of the camera
  static constexpr float kRestingX = 0;      // local x of a page in the stack
  static constexpr float kTurnedAwayX = -8;  // local x of a page swiped off to the left
  static constexpr float kRestingY = -1;
  // Degrees: turns a picture on its page to face the camera, upright.
  static inline const Vector3 kPictureRotation{90, 180, 0};

  static int currentLevel;
  static int currentPage;
  // An author's start (--level): the level the scene's first load goes on to, from 0; used
  // once, so starting over after the last level starts at the first as the game does.
  static int startLevel;
  Ref<GameObject> stickerTemplate;
  std::vector<std::shared_ptr<Level>> levels;
  Ref<GameObject> page;
  Ref<Transform> pagesParent;
  MaterialPropertyBlock mpbs;
  static std::vector<StickerStruct> selectedStickers;
  static Ref<LevelManager> instance;
  float swipeIntensity = 2;
  Gradient backGradient;
  bool b_tutorialMoveForward = false;  // the tutorial asks to hear of the next page turn
  static bool b_canSwipe;
  float swipeThreshold = 0;
  // A swipe past the last page or before the first: the page gives this far and comes back.
  float bounceDistance = 0.3f;  // world units
  float bounceTime = 0.25f;     // seconds
  AudioClipPtr pageTurnSound;   // heard as a page change starts

  // The level at currentLevel of the registered LevelManager, or null.
  static Level* CurrentLevel();
  // Goes on from the level being played to `_level` as the game goes from one level to the
  // next, each level's requests cut on the way: the first uncut picture with each id, in page
  // order, is gone, as the level check plays the sequence.
  void AdvanceTo(int _level);

  static bool ChangingPage() { return _changingPage; }
  // true disarms the current page's pictures and clears their press tint; false applies the
  // arming rule to them again.
  static void SetChangingPage(bool value);
  // Whether the current level asks for more pictures of this id than have been cut out.
  bool HasUnmetRequest(int stickerId) const;
  // Applies the arming rule to the pictures of the current page.
  void ArmCurrentPage();
  // The page object at currentPage, or null.
  Transform* CurrentPageObject() const;

  void LoadLevel();
  void ResetColliders();
  void SaveStickersScalePos();

  void OnTouchStart(const Gesture& gesture);
  void OnTouchDown(const Gesture& gesture);
  void OnTouchUp(const Gesture& gesture);
  // Moves the page `moved` to `newPosition` and steps currentPage: forward when that is the
  // turned-away place, back otherwise.
  Routine ChangePage(Ref<Transform> moved, Vector3 newPosition);
  void TutorialFlagActive();

  void CheckLevelOver();
  Routine IE_FadeToScrapbook();
  Routine IE_FadeToMagazine();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  friend void ResetGameStatics();
  static bool _changingPage;

  void ApplyArmingRule(StickerBehaviour& picture, int pageIndex) const;
  // The page a swipe moves, from where and to where; no page when there is none to move.
  struct SwipeTarget {
    Transform* page = nullptr;
    Vector3 from, to;
  };
  // A page on its way: a page change (step 1 or -1), a page going back to where a drag took it
  // from, or a bounce (step 0). One at a time: a new swipe finishes the running one first.
  struct PageMove {
    Ref<Transform> page;
    Vector3 to;
    int step = 0;
  };

  static Vector3 DragOf(const Gesture& gesture);
  bool SwipesThePages() const;
  bool StillSwiping();
  bool PageChangeAllowed(Vector3 drag) const;
  bool TakeHold(Vector3 drag);
  SwipeTarget SwipeTargetFor(Vector3 drag) const;
  void FollowFinger(Vector3 drag);
  void LetGo(Vector3 drag);
  void RecordPageStarts();
  Transform* PageObject(int index) const;
  int pageCount() const;
  Routine MovePage(Ref<Transform> moved, Vector3 to, int step);
  Routine Bounce(Ref<Transform> moved, float direction);
  uint32_t BeginMove(Ref<Transform> moved, Vector3 to, int step);
  void EndMove();
  void FinishPageMove();
  Routine IE_Fade(float _delay, void (LevelManager::*_midAction)());
  void ScrapbookMidAction();
  void MagazineMidAction();

  bool swipeTouch_ = false;  // the touch under way began while the pages could be swiped
  Vector3 pageStartPos;
  Vector3 previousStartPos_;    // of the page before the current one, at the touch start
  int startsOfPage_ = 0;        // the current page when those were recorded
  Ref<Transform> draggedPage_;  // the page this touch has moved, and where from
  Vector3 draggedFrom_;
  PageMove moving_;
  uint32_t moveSerial_ = 0;  // a page move whose serial is no longer this one has been ended
  // Reused by SetChangingPage, which runs on every frame of a page drag.
  std::vector<StickerBehaviour*> pictureScratch_;
};

}  // namespace game
