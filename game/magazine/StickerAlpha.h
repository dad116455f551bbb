// Carries an animatable alpha into the "_alpha" override of the skinned mesh renderer on its
// object, every frame, keeping the renderer's other overrides. Disabling it keeps the
// renderer's overrides as they then are; enabling it again puts them back.
//
// Before its first frame it has no stored overrides: enabling it then leaves the renderer's
// overrides alone (there is nothing of its own to put back), and disabling it stores them.
#pragma once

#include <string_view>

#include "engine/animation/AnimationReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace game {

using namespace engine;

class StickerAlpha : public ComponentOf<StickerAlpha>, public AnimationReceiver {
 public:
  static constexpr const char* kAlpha = "alpha";  // the animated field's name

  StickerAlpha() = default;
  // A clone starts with nothing stored: what this one stored belongs to its own renderer.
  StickerAlpha(const StickerAlpha& other) : ComponentOf(other), alpha(other.alpha) {}

  float alpha = 1;

  float* AnimatedFloat(std::string_view name) override;

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  MaterialPropertyBlock block_;
  bool b_stored = false;  // block_ holds overrides to put back
};

}  // namespace game
