/*
 * Turns the touch service's start, down and up events into clicks. The start event sets or clears
 * pressed_, the down events can only withdraw it, and the up event invokes onClick if it still
 * holds. SetPressed changes it together with the graphic's colour.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/input/TouchService.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::ClickEvent::Invoke() const {
  std::vector<std::function<void()>> listeners = listeners_;
  for (auto& listener : listeners) listener();
}

// touches_, pressed_ and unpressed_ are left at their defaults; a new setting must be added here,
// or copies lose it.
Button::Button(const Button& other)
    : ComponentOf<Button>(other),
      interactable(other.interactable),
      onClick(other.onClick),
      targetGraphic(other.targetGraphic),
      pressedTint(other.pressedTint) {}

void Button::OnEnable() {
  touches_ = &TouchService::Current();
  touches_->onTouchStart.Subscribe(this, &Button::OnTouchStart);
  touches_->onTouchDown.Subscribe(this, &Button::OnTouchDown);
  touches_->onTouchUp.Subscribe(this, &Button::OnTouchUp);
}

void Button::OnDisable() {
  if (!touches_) return;
  touches_->onTouchStart.Unsubscribe(this, &Button::OnTouchStart);
  touches_->onTouchDown.Unsubscribe(this, &Button::OnTouchDown);
  touches_->onTouchUp.Unsubscribe(this, &Button::OnTouchUp);
  touches_ = nullptr;
  // No release can arrive once unsubscribed, so the press ends and the colour is put back here.
  SetPressed(false);
}

bool Button::Over(const Gesture& gesture) const {
  return gesture.IsOverRectTransform(GetComponent<RectTransform>());
}

Graphic* Button::Target() const {
  return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
}

void Button::SetPressed(bool pressed) {
  // Without this, a repeated press would save the tinted colour as the unpressed one.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  Graphic* graphic = Target();
  if (!graphic) return;
  if (pressed) {
    unpressed_ = graphic->color;
    graphic->color = {unpressed_.r * pressedTint.r, unpressed_.g * pressedTint.g,
                      unpressed_.b * pressedTint.b, unpressed_.a * pressedTint.a};
  } else {
    graphic->color = unpressed_;
  }
}

void Button::OnTouchStart(const Gesture& gesture) {
  SetPressed(interactable && Over(gesture));
}

// A press that slides off the button, or whose button stops being interactable, is given up.
void Button::OnTouchDown(const Gesture& gesture) {
  if (pressed_ && (!interactable || !Over(gesture))) SetPressed(false);
}

void Button::OnTouchUp(const Gesture& gesture) {
  bool tapped = pressed_ && interactable && Over(gesture);
  // Done before the listeners run, but after tapped has read pressed_, which this clears.
  SetPressed(false);
  if (tapped) onClick.Invoke();
}

}  // namespace engine
