/*
 * Turns the touch service's start and up events into clicks. A start decides whether the press
 * belongs to this button, and the matching up fires onClick if the finger is over the rectangle
 * again. Both handlers are subscribed only between OnEnable and OnDisable.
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

Button::Button(const Button& other)
    : ComponentOf<Button>(other), interactable(other.interactable), onClick(other.onClick) {}

void Button::OnEnable() {
  touches_ = &TouchService::Current();
  touches_->onTouchStart.Subscribe(this, &Button::OnTouchStart);
  touches_->onTouchUp.Subscribe(this, &Button::OnTouchUp);
}

void Button::OnDisable() {
  if (!touches_) return;
  touches_->onTouchStart.Unsubscribe(this, &Button::OnTouchStart);
  touches_->onTouchUp.Unsubscribe(this, &Button::OnTouchUp);
  touches_ = nullptr;
  // A press cut short by disabling must not become a click after the button is enabled again.
  pressed_ = false;
}

void Button::OnTouchStart(const Gesture& gesture) {
  pressed_ = interactable && gesture.IsOverRectTransform(GetComponent<RectTransform>());
}

void Button::OnTouchUp(const Gesture& gesture) {
  bool tapped =
      pressed_ && interactable && gesture.IsOverRectTransform(GetComponent<RectTransform>());
  // Cleared before the listeners run, so they already find the press finished.
  pressed_ = false;
  if (tapped) onClick.Invoke();
}

}  // namespace engine
