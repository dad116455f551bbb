// A particle system simulated in world space: Emit(n) sends n particles out of the object's
// position in random directions (from the engine's random source, so a seeded run repeats),
// and every enabled system moves its particles at pass 6 of the frame, after the animators.
// The reward flight steers the particles by copying them out, editing the records and writing
// the whole array back.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/math/Color.h"
#include "engine/particles/Particle.h"

namespace engine {

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  // The start values every emitted particle gets, and how the system moves them.
  struct MainModule {
    float startSpeed = 5;     // world units per second
    float startLifetime = 5;  // seconds
    float startSize = 1;      // world units
    Color startColor = Color::white();
    float gravityModifier = 0;  // times the engine's gravity, 9.81 units/s² down (−y)
    int maxParticles = 1000;    // emission beyond it is dropped
  };

  ParticleSystem() = default;
  // A clone has the same settings and no particles.
  ParticleSystem(const ParticleSystem& other)
      : ComponentOf<ParticleSystem>(other), main(other.main) {}

  MainModule main;

  void Emit(int count);
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Copies the live particles, oldest first, into `out`, as many as fit in `capacity`;
  // returns how many were copied. Records beyond that are left as they were.
  int GetParticles(Particle* out, int capacity) const;
  // The same into a vector, resized to the live count.
  void GetParticles(std::vector<Particle>& out) const;
  // Replaces every particle by the first `count` records (up to maxParticles), in order.
  void SetParticles(const Particle* particles, int count);
  void Clear() { particles_.clear(); }

  // Moves the particles by `deltaTime` and removes those whose lifetime has run out; the
  // survivors keep their order. The engine calls it at pass 6.
  void Simulate(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Particle> particles_;
  LiveLink<ParticleSystem> live_;
};

}  // namespace engine
