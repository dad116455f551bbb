// One particle of a ParticleSystem, as GetParticles copies it out and SetParticles takes it
// back: the reward flight reads, edits and rewrites these records every frame.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct Particle {
  Vector3 position;             // world space
  Vector3 velocity;             // world units per second
  float angularVelocity = 0;    // degrees per second, about the view axis
  float remainingLifetime = 0;  // seconds; the particle dies when it runs out
  float startLifetime = 0;
  float startSize = 0;
  Color startColor;
  float rotation = 0;  // degrees
};

}  // namespace engine
