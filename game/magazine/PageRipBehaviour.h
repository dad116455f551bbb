// The page-rip mesh's feed: every frame it copies `alphaChange`, which the rip animation
// drives, into the "_AlphaChange" float of the shared material of the skinned mesh renderer
// on its object. The material is shared, so everything drawn with it shows the value.
#pragma once

#include <string_view>

#include "engine/animation/AnimationReceiver.h"
#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

class PageRipBehaviour : public ComponentOf<PageRipBehaviour>, public AnimationReceiver {
 public:
  static constexpr const char* kAlphaChange = "alphaChange";  // the animated field's name

  float alphaChange = 0;  // 0 to 1: how far the rip has gone

  float* AnimatedFloat(std::string_view name) override;

 protected:
  void Update() override;
};

}  // namespace game
