/*
 * Emits particles, captures them after a delay and flies them one by one to a goal. The capture
 * routine starts the flights, and they all edit the shared `particles` array, each at its own
 * index. WriteBack sends the whole array, so a step of one flight also rewrites the particles
 * still waiting, with their captured position and lifetime.
 */
#include "game/ui/ParticleMod.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

void ParticleMod::Awake() {
  if (!pSystem) pSystem = GetComponent<ParticleSystem>();
}

bool ParticleMod::running() const {
  // The run ends soon after the last departure, so the last flight has to be checked as well.
  return !run_.done() || !lastFlight_.done();
}

void ParticleMod::MoveParticles() {
  if (running() || !pSystem) return;
  // The cast drops the fraction: a draw of 7.8 emits 7.
  numParticles = static_cast<int>(Random::Range(numParticlesLimits.x, numParticlesLimits.y));
  pSystem->Emit(numParticles);
  run_ = StartCoroutine(IEMoveParticles());
}

void ParticleMod::WriteBack() {
  if (pSystem) pSystem->SetParticles(particles.data(), static_cast<int>(particles.size()));
}

Routine ParticleMod::IEMoveParticles() {
  particles.assign(static_cast<size_t>(std::max(numParticles, 0)), Particle{});
  co_await WaitForSeconds(startDelay);
  if (!pSystem) co_return;
  pSystem->GetParticles(particles.data(), static_cast<int>(particles.size()));
  std::vector<Vector3> starts;
  starts.reserve(particles.size());
  for (Particle& particle : particles) {
    starts.push_back(particle.position);
    particle.remainingLifetime = timeToMove;
    WriteBack();
  }
  // Read once, so all flights of a run share one goal even if the target moves.
  Vector3 goal = target ? target->position() : transform()->position();
  if (!wiilMove) co_return;
  for (size_t i = 0; i < particles.size(); ++i) {
    lastFlight_ = StartCoroutine(IEMoveParticle(static_cast<int>(i), starts[i], goal));
    // A wait of no time still ends the step: the next flight leaves a frame later.
    float wait = Random::Range(betweenDelay.x, betweenDelay.y);
    if (wait > 0) {
      co_await WaitForSeconds(wait);
    } else {
      co_await WaitForFrame();
    }
  }
}

Routine ParticleMod::IEMoveParticle(int _particle, Vector3 _position, Vector3 _goal) {
  auto index = static_cast<size_t>(_particle);
  float timer = 0;
  while (timer < timeToMove) {
    // The array is public and can be resized between frames, so the index is checked at each step.
    if (index >= particles.size()) co_return;
    Particle& particle = particles[index];
    particle.angularVelocity = 0;
    particle.velocity = Vector3::zero();
    float t = std::clamp(timer / timeToMove, 0.0f, 1.0f);
    particle.position = _position + (_goal - _position) * t;
    WriteBack();
    timer += Time::deltaTime();
    co_await WaitForFrame();
  }
  if (index >= particles.size()) co_return;
  // The last step in the loop falls short of the goal; this lands the particle exactly on it.
  particles[index].position = _goal;
  WriteBack();
}

}  // namespace game
