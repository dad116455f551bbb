// What a component of an animated object offers its animator: the operations that clip events
// call, and the float fields that clips animate. A game component inherits it beside
// ComponentOf<Self> and answers by name:
//
//   bool OnAnimationEvent(const AnimationEvent& e) override {
//     if (e.functionName != "FadeOut") return false;
//     FadeOut(e);
//     return true;
//   }
//   float* AnimatedFloat(std::string_view name) override {
//     return name == "alpha" ? &alpha : nullptr;
//   }
#pragma once

#include <string_view>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimationReceiver {
 public:
  virtual ~AnimationReceiver() = default;

  // Runs the operation `event.functionName` and returns true, or returns false when this
  // component has no such operation. Every component of the object that has it runs it.
  virtual bool OnAnimationEvent(const AnimationEvent& /*event*/) { return false; }
  // The field a ComponentFloat track writes, or null when this component has none by that
  // name. The animator keeps the pointer while the component lives.
  virtual float* AnimatedFloat(std::string_view /*name*/) { return nullptr; }
};

}  // namespace engine
