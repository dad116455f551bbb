// How a picture on a magazine page is cut out: while armed (its two handlers registered and
// its collider enabled), a touch that starts on it tints it grey and a touch that ends on it
// cuts it out — it peels, is recorded, ticks its HUD icon, advances the progress bar, asks
// whether the magazine phase is over and flies into its icon. The magazine controller decides
// when a picture is armed (LevelManager's arming rule); this component does the arming. A tap
// on a picture the level does not ask for is refused with a shake (WrongTapFeedback). It also
// carries the tutorial's hook for its hinted picture.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/input/Gesture.h"

namespace game {

using namespace engine;

class StickerBehaviour : public ComponentOf<StickerBehaviour> {
 public:
  int stickerId = 0;
  bool isActive = false;       // armed: the cut-out handlers are registered
  bool cutOut = false;         // cut out in this scene: it is never armed again
  AudioClipPtr peelSound;      // heard as the picture is cut out
  AudioClipPtr wrongTapSound;  // heard when a tap on it is refused
  // A refused tap: the picture shakes side to side along its page and comes back.
  float refusalShake = 0.06f;  // world units either way at the first swing
  float refusalTime = 0.3f;    // seconds
  int refusalSwings = 3;

  // Arming: Subscribe, then the picture's collider is enabled. Disarming: Unsubscribe, then
  // the collider is disabled.
  void SetArmed(bool armed);
  // The handlers registered and the collider enabled. A cut-out picture is not armed: its
  // cut-out unsubscribes it and leaves the collider as it was.
  bool armed() const;

  // Each call adds one registration of each cut-out handler.
  void Subscribe();
  // Removes one registration of each cut-out handler; the tutorial hook stays.
  void Unsubscribe();
  // A touch that starts on the armed picture tints it.
  void OnTouchStart(const Gesture& gesture);
  // A touch that ends on the armed picture cuts it out, while the level still asks for one
  // more picture of its id.
  void OnTouchUp(const Gesture& gesture);
  // A tap the level does not want: the wrong-tap sound, and a shake unless one is running.
  void Refuse();
  // The tutorial's hook on its hinted picture. It is heard by the touch that cuts the picture
  // out, once that cut-out is counted, whatever order the picture's arming registered its
  // handlers in (a drag of a few pixels disarms and re-arms the page); it stays until the
  // picture is disabled or destroyed.
  void AddSectionListener();
  // The hint moved on to another picture: this one's hook goes.
  void RemoveSectionListener() { sectionListener_ = false; }
  // On the release that cuts this picture out: the hint goes, and the tutorial goes on
  // (GameTutorial::HintAnswered).
  void SecondSectionListener(const Gesture& _gesture);

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool IsMine(const Gesture& gesture) const;

  bool sectionListener_ = false;  // the tutorial's hook is on this picture
  Coroutine shake_;
};

}  // namespace game
