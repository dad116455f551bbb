/*
 * Keeps the live particles in one vector: Emit appends to it, Simulate ages and moves them in
 * place, then drops the expired. GetParticles hands out copies and SetParticles overwrites the
 * vector, so writing back an old copy undoes whatever Emit or Simulate did in between. Start
 * settings matter only at emission, while gravityModifier acts on every live particle at each
 * step.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;  // world units per second², along −y
constexpr float kTwoPi = 6.28318530717958647692f;

// Uniform over the sphere: z uniform in [−1, 1], the angle around z uniform.
Vector3 RandomDirection(RandomSource& random) {
  float z = random.Range(-1.0f, 1.0f);
  float angle = random.Range(0.0f, kTwoPi);
  // Rounding could push the difference just below 0, and its root would be NaN.
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

void ParticleSystem::Emit(int count) {
  // With maxParticles 1000 and 990 live, Emit(50) adds 10; a limit lowered below the live count
  // gives room 0 and removes nothing.
  int room = std::max(0, main.maxParticles - particleCount());
  count = std::min(std::max(count, 0), room);
  if (count == 0) return;
  particles_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
  RandomSource& random = *EngineParts::Current().random;
  Vector3 origin = transform()->position();
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = RandomDirection(random) * main.startSpeed;
    p.remainingLifetime = main.startLifetime;
    p.startLifetime = main.startLifetime;
    p.startSize = main.startSize;
    p.startColor = main.startColor;
    particles_.push_back(p);
  }
}

int ParticleSystem::GetParticles(Particle* out, int capacity) const {
  int copied = std::min(std::max(capacity, 0), particleCount());
  std::copy_n(particles_.begin(), copied, out);
  return copied;
}

void ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
}

void ParticleSystem::SetParticles(const Particle* particles, int count) {
  count = std::min(std::max(count, 0), std::max(main.maxParticles, 0));
  particles_.assign(particles, particles + count);
}

void ParticleSystem::Simulate(float deltaTime) {
  Vector3 fall{0, -kGravity * main.gravityModifier * deltaTime, 0};
  for (Particle& p : particles_) {
    p.remainingLifetime -= deltaTime;
    // Velocity changes before position, so the new speed already counts: from rest, with
    // gravityModifier 1 and a 0.1 s step, a particle falls 0.0981 units.
    p.velocity += fall;
    p.position += p.velocity * deltaTime;
    p.rotation += p.angularVelocity * deltaTime;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.remainingLifetime <= 0; }),
                   particles_.end());
}

void ParticleSystem::OnEnable() {
  live_.Join(*EngineParts::Current().particleSystems, *this);
}

void ParticleSystem::OnDisable() {
  live_.Leave();
}

}  // namespace engine
