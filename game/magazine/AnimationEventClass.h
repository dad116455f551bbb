// The fade events of a sticker's animation clips: "FadeOut" and "FadeIn" set the "_alpha"
// override of the sticker's renderer (Sticker::SMRenderer on the same object) to 0 or 1 at
// once, or, when the event's integer parameter is 1, fade it over half a second. The
// renderer's other overrides stay as they are. A fade does not stop one already running:
// both write until each has run its half second.
#pragma once

#include "engine/animation/AnimationReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace game {

using namespace engine;

class AnimationEventClass : public ComponentOf<AnimationEventClass>, public AnimationReceiver {
 public:
  static constexpr const char* kFadeOut = "FadeOut";
  static constexpr const char* kFadeIn = "FadeIn";
  static constexpr int kTimedFade = 1;      // the event parameter that asks for a fade
  static constexpr float kFadeTime = 0.5f;  // seconds

  void FadeOut(const AnimationEvent& _event);
  void FadeIn(const AnimationEvent& _event);
  // From _start to _end over kFadeTime: the first value is written in the frame it starts,
  // then one at the end of every frame, the last exactly _end.
  Routine IE_ChangeAlpha(float _start, float _end);

  bool OnAnimationEvent(const AnimationEvent& event) override;

 private:
  Renderer* Target() const;
  void SetAlpha(Renderer& renderer, float alpha);

  MaterialPropertyBlock block_;  // reused by every write, so a fade allocates nothing
};

}  // namespace game
