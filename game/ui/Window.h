// The window show/hide protocol: a window is seen or not according to what its animation
// controller plays for the boolean "isShown". Show and Hide set it at once, or through a
// timed routine (IEShow / IEHide) that a subclass may lengthen with a sequence of its own.
// The HUD, the fade window, the score window and the currency counter are windows.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

namespace game {

using namespace engine;

class Window : public Behaviour {
 public:
  static constexpr const char* kIsShown = "isShown";

  Ref<Animator> anmtrWindow;
  Coroutine ieShow;  // the routine most recently started by Show(true)
  Coroutine ieHide;  // the routine most recently started by Hide(true)

  virtual void Show(bool _useRoutine);
  virtual Routine IEShow();
  virtual void Hide(bool _useRoutine);
  virtual Routine IEHide();

  // Whether "isShown" is set now.
  bool isShown() const;

 protected:
  void SetShown(bool shown);
};

}  // namespace game
