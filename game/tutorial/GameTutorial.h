// The scripted first-run tutorial. It guides the first two levels played, one step at a time:
// a dim backdrop, one instruction at a time in the tutorial box, a hand pointing at what to
// touch, and three gates (taps, swipes, drags) that open in order. What it does is chosen from
// the two stored tutorial flags alone, never from the level number: with neither stored the
// first level's script plays, with "GameTutorial_1" the second's, and with both it only opens
// the gates at start-up and opens the book 1.5 s into each scrapbook phase. It owns the tap
// gate and the hand hints the gameplay code hides.
//
// Each section is a timed routine its caller starts: the first sections on this object, the
// second and third on the GameManager object (started by a picture and by the magazine, they
// run on whatever those do meanwhile), the scrapbook's on the scrapbook object.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

class StickerBehaviour;
class TutorialBox;

class GameTutorial : public ComponentOf<GameTutorial> {
 public:
  static constexpr const char* kFirstTutorial = "GameTutorial_1";
  static constexpr const char* kSecondTutorial = "GameTutorial_2";

  Ref<TutorialBox> tutorialBox;
  Ref<GameObject> handRequirements;  // points at the HUD's requested-picture icons
  Ref<GameObject> handSwiping;       // swipe to the next magazine page
  Ref<GameObject> handScrapbook;     // drag a sticker into the scrapbook
  static bool canClick;              // the tap gate

  // Both flags stored: opens the three gates. Else starts the second level's section when
  // "GameTutorial_1" is stored, the first level's otherwise.
  void StartTutorial();
  // The first level's magazine: the HUD and the idea of the game, the icons pointed at, then
  // the first picture to tap. Taps count 6 s after it starts.
  Routine FirstSection();
  // The second level's magazine: the icons pointed at, then the first picture to tap.
  Routine TutorialLevel2();
  // After a hinted picture is cut out while the level wants more: the swipe to another page.
  Routine SecondSection();
  // After a page turn: once the pages rest, the hint on the picture of the page they show;
  // on a page with nothing to find, the swipe is asked for again.
  Routine ThirdSection();
  // Hints the first armed picture of magazine page `_pageIndex`: drawn over the backdrop, its
  // hand shown, its tutorial hook registered. A page with no armed picture gets nothing.
  void AddListenerToSticker(int _pageIndex);
  // A hinted picture still waits to be cut out: a page turn away from it moves the hint.
  bool Hinting() const;
  // Which way, in screen x, the nearest page with a picture still to find is swiped to: -1 to
  // the left (a later page, or none), 1 to the right (an earlier one).
  static int SwipeTowardsWanted();
  // The hinted picture was cut out, or another met its request: while the level still wants
  // pictures the second section starts; after the last one the backdrop goes, so the fade to
  // the scrapbook starts from the page as it is.
  void HintAnswered();
  // After any cut-out: a hint whose picture is no longer wanted is answered, and with every
  // picture found no swipe is asked for.
  void PictureCut();

  // The scrapbook's section, started by the scrapbook on its own object whenever it is shown.
  // While a flag is missing: the book opens, two texts say what to do, then drags count and a
  // hand drags the tray's first sticker, whose first release stores the level's flag. With both
  // stored it only opens the book 1.5 s in.
  Routine FourthSection();
  // Both tutorial flags are stored: nothing is guided any more.
  static bool TutorialsDone();

 protected:
  void Start() override;

 private:
  void ShowDimBackdrop() const;
  void ShowText(const char* text) const;
  void HideBox() const;
  void SetHandShown(const Ref<GameObject>& hand, bool shown) const;
  void PointAtRequirements(const char* text) const;
  void HintTheFirstPicture();
  static bool WantsMorePictures();
  // The first armed picture of magazine page `_pageIndex`, or null.
  static StickerBehaviour* FirstArmedPicture(int _pageIndex);
  static bool HasArmedPicture(int _pageIndex);
  // Shows the swiping hand, swiping the way SwipeTowardsWanted says.
  void ShowTheSwipe();
  // The hint leaves its picture: its hand hidden, its draw order and its hook taken back.
  void ClearHint();

  Ref<StickerBehaviour> hinted_;  // the picture hinted last
  int hintedOrder_ = 0;           // its draw order before the hint
  // Opens the book: the page after the open one (the first page while it is closed).
  void OpenBook();
};

}  // namespace game
