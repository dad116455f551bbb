/*
 * Routes a clip's named events to a fade that either writes the alpha once or starts a routine
 * writing it frame by frame. Both ways find the renderer through the object's Sticker and write
 * through one shared block; without a Sticker or a renderer, nothing is written.
 */
#include "game/magazine/AnimationEventClass.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/scrapbook/Sticker.h"

namespace game {

bool AnimationEventClass::OnAnimationEvent(const AnimationEvent& event) {
  if (event.functionName == kFadeOut) {
    FadeOut(event);
  } else if (event.functionName == kFadeIn) {
    FadeIn(event);
  } else {
    return false;
  }
  return true;
}

void AnimationEventClass::FadeOut(const AnimationEvent& _event) {
  if (_event.intParameter == kTimedFade) {
    StartCoroutine(IE_ChangeAlpha(1, 0));
  } else if (Renderer* renderer = Target()) {
    SetAlpha(*renderer, 0);
  }
}

void AnimationEventClass::FadeIn(const AnimationEvent& _event) {
  if (_event.intParameter == kTimedFade) {
    StartCoroutine(IE_ChangeAlpha(0, 1));
  } else if (Renderer* renderer = Target()) {
    SetAlpha(*renderer, 1);
  }
}

Routine AnimationEventClass::IE_ChangeAlpha(float _start, float _end) {
  Ref<Renderer> renderer = Target();
  float elapsed = 0;
  while (elapsed < kFadeTime) {
    // Time is added before the first write, so a fade in starts above 0: a 0.1 s frame gives t =
    // 0.2.
    elapsed += Time::deltaTime();
    // Tested on every pass, because the renderer can be destroyed while the routine waits.
    if (!renderer) co_return;
    const float t = std::min(elapsed / kFadeTime, 1.0f);
    SetAlpha(*renderer, t >= 1 ? _end : _start + (_end - _start) * t);
    co_await WaitForEndOfFrame();
  }
}

Renderer* AnimationEventClass::Target() const {
  const Sticker* sticker = GetComponent<Sticker>();
  return sticker ? sticker->SMRenderer.get() : nullptr;
}

void AnimationEventClass::SetAlpha(Renderer& renderer, float alpha) {
  // Reads the renderer's overrides first, since setting the block replaces them all.
  renderer.GetPropertyBlock(block_);
  block_.SetFloat(properties::kAlpha, alpha);
  renderer.SetPropertyBlock(block_);
}

}  // namespace game
