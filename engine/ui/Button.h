// A UI button: a tap on its rectangle while it is interactable calls every listener of
// onClick, in the order they were added. A tap is a touch that begins and ends inside the
// rectangle (the finger may leave and come back in between), delivered by the touch service;
// the button listens only while it is enabled on an active object. The score window's next
// button is one.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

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

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTouchStart(const Gesture& gesture);
  void OnTouchUp(const Gesture& gesture);

  TouchService* touches_ = nullptr;  // while subscribed
  bool pressed_ = false;
};

}  // namespace engine
