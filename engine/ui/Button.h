// A UI button: a tap on its rectangle while it is interactable calls every listener of
// onClick, in the order they were added. A tap is a touch that begins inside the rectangle and
// stays inside it to its release, delivered by the touch service: a press that slides off is
// given up, coming back or not. While pressed, the button's graphic (targetGraphic, else the
// graphic on its own object) is drawn tinted by pressedTint. The button listens only while it
// is enabled on an active object. The score window's next button is one.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Gesture;
class TouchService;

class Button : public ComponentOf<Button> {
 public:
  class ClickEvent {
   public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Over a copy: a listener may add or remove listeners.
    void Invoke() const;

   private:
    std::vector<std::function<void()>> listeners_;
  };

  Button() = default;
  Button(const Button& other);  // a copy starts unpressed and unsubscribed

  bool interactable = true;
  ClickEvent onClick;
  Ref<Graphic> targetGraphic;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};  // multiplies the graphic's colour while pressed
  bool pressed() const { return pressed_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTouchStart(const Gesture& gesture);
  void OnTouchDown(const Gesture& gesture);
  void OnTouchUp(const Gesture& gesture);
  bool Over(const Gesture& gesture) const;
  void SetPressed(bool pressed);
  Graphic* Target() const;

  TouchService* touches_ = nullptr;  // while subscribed
  bool pressed_ = false;
  Color unpressed_;  // the graphic's colour when the press began
};

}  // namespace engine
