// What must hold in every frame however the game is touched, read from the scene itself (not
// only the state file's summary, which could hide a fault). The chaos player (app/ChaosRun)
// checks them after each step of `scrapbook autoplay --chaos`, and the tests after each frame
// of the touch scripts it once broke them with:
//   the fade window covers the screen only while it fades, and as a fade it is black over
//     everything; it is never white; the dim backdrop shows only under the tutorial's box or
//     hints or the score window;
//   the magazine's pages lie turned away before the current one and in the stack from it on,
//     once they rest; every picture the level still asks for is on a page;
//   a page turns only on a touch that moved on the screen past the swipe threshold;
//   the tutorial's hands and texts show only in the phase (and step) they belong to, a tap hand
//     on a picture that can be cut, the swiping hand swiping the way to what is still to find;
//   every pasted sticker lies upright and wholly on its page, where it was let go once the
//     book rests; the tray's stickers lie apart on the tray, and one sent home travels there;
//   the stored currency and level change only while a score window's panel shows, once each;
//   the next button shows a press that stays on it, and only such a press clicks it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Gesture.h"
#include "engine/input/GestureEvent.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/prefs/Outbox.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class PlayInvariants {
 public:
  struct Breach {
    std::string invariant;  // its name, as the chaos player prints it
    std::string detail;
  };

  // Listens to the engine's touches and events; its main scene must have started.
  explicit PlayInvariants(engine::Engine& engine);
  ~PlayInvariants();
  PlayInvariants(const PlayInvariants&) = delete;
  PlayInvariants& operator=(const PlayInvariants&) = delete;

  // After the frame's step: the first invariant broken, if one is.
  std::optional<Breach> Check();
  uint64_t checks() const { return checks_; }  // invariants evaluated so far

 private:
  // Each returns false with `why` set when its invariant is broken.
  bool TheFadeCoversOnlyAsAFade(std::string& why);
  bool ThePagesLieWhereTheScreenShowsThem(std::string& why);
  bool APageTurnsOnlyOnASwipe(std::string& why);
  bool HandsAndTextsBelongToTheirPhase(std::string& why);
  bool PastedStickersLieOnTheirPages(std::string& why);
  bool TheTrayKeepsItsStickersApart(std::string& why);
  bool SavesChangeOnlyWithTheScorePanel(std::string& why);
  bool TheNextButtonAnswersAPressThatStaysOnIt(std::string& why);

  void OnTouchStart(const engine::Gesture& gesture);
  void OnTouchUp(const engine::Gesture& gesture);

  engine::Engine& engine_;
  uint64_t checks_ = 0;
  uint64_t frame_ = 0;
  bool cameraStill_ = false;  // the main camera stands where it stood a frame ago
  engine::Vector3 cameraAt_;
  engine::Quaternion cameraTurn_;

  int dimmedOverNothing_ = 0;  // frames in a row
  int hintAway_ = 0;           // frames in a row a hint has shown on a page swiped from
  int swipeAway_ = 0;          // frames in a row the swiping hand has swiped the wrong way
  std::vector<engine::Vector3> pagesBefore_;
  int pagesStill_ = 0;  // frames the pages have not moved

  // The touches, as the touch service reported them.
  float swipeThreshold_ = 0;   // pixels
  uint64_t swipeEndedIn_ = 0;  // the frame a touch that moved past the threshold ended in
  uint64_t pageTurnedIn_ = 0;  // the frame a "ChangePage" was sent in
  uint64_t turnLookedAt_ = 0;
  engine::Vector2 releasedAt_;
  uint64_t releasedIn_ = 0;
  bool pressOnNext_ = false;  // the touch under way began on the next button
  bool leftNext_ = false;     // and has left it since
  bool lastTouchStayedOnNext_ = false;
  uint64_t lastTouchEndedIn_ = 0;
  engine::GestureEvent::Handle startHandle_, upHandle_;
  engine::Outbox::Listener listenerBefore_;  // handed every event on

  // Pasted stickers: where each was let go, until the book rests and it is looked at.
  struct Pasted {
    engine::Vector2 releasedAt;
    int frames = 0;  // since it was pasted
    bool looked = false;
  };
  std::map<const engine::Transform*, Pasted> pasted_;
  std::map<const engine::Transform*, engine::Vector3> trayBefore_;

  int currency_ = 0, level_ = 0;
  bool panelChangedSaves_ = false;  // during this showing of the score panel
  bool nextWasInteractable_ = false;
};

}  // namespace game
