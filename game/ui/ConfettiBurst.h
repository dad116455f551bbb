// Bursts confetti out of the particle system on its object each time the object is shown:
// `count` pieces in colours drawn from `colors`, of sizes between `sizes` x and y, spinning.
// The score window shows its confetti when it plays in.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

using namespace engine;

class ConfettiBurst : public ComponentOf<ConfettiBurst> {
 public:
  int count = 60;
  std::vector<Color> colors;
  Vector2 sizes{0.1f, 0.2f};  // world units
  float spin = 360;           // degrees per second at most, either way

 protected:
  void OnEnable() override;

 private:
  std::vector<Particle> pieces_;
};

}  // namespace game
