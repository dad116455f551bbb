/*
 * Direct calls set the animator's "isShown" flag at once; routine calls start a virtual coroutine
 * that sets it and waits one frame.
 */
#include "game/ui/Window.h"

namespace game {

void Window::Show(bool _useRoutine) {
  if (!_useRoutine) {
    SetShown(true);
    return;
  }
  ieShow = StartCoroutine(IEShow());
}

Routine Window::IEShow() {
  SetShown(true);
  co_await WaitForFrame();
}

void Window::Hide(bool _useRoutine) {
  if (!_useRoutine) {
    SetShown(false);
    return;
  }
  ieHide = StartCoroutine(IEHide());
}

Routine Window::IEHide() {
  SetShown(false);
  co_await WaitForFrame();
}

bool Window::isShown() const {
  // A window without an animator reads as hidden, since SetShown has nowhere to store the flag.
  return anmtrWindow && anmtrWindow->GetBool(kIsShown);
}

void Window::SetShown(bool shown) {
  if (anmtrWindow) anmtrWindow->SetBool(kIsShown, shown);
}

}  // namespace game
