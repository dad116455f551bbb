// Turns a burst of particles into a flight of rewards: MoveParticles emits a random number of
// particles, lets the particle system move them for `startDelay`, then captures them and flies
// them one after another, at random intervals, in straight lines to where `target` stood at
// that moment, each flight taking `timeToMove`. It steers them by editing a copy of the
// system's particles and writing the whole array back at every step. The score window flies
// its coins to the currency counter with one.
//
// One run at a time: a MoveParticles while a run is still going (before its last flight has
// landed) is ignored, since the new run would replace the array the running flights write.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

using namespace engine;

class ParticleMod : public ComponentOf<ParticleMod> {
 public:
  Ref<ParticleSystem> pSystem;  // the one on this object unless the scene sets another
  int numParticles = 0;         // drawn by the last MoveParticles
  Vector2 numParticlesLimits;   // the smallest and largest count drawn, both included
  bool wiilMove = false;        // whether the particles fly to the target after startDelay
  Ref<Transform> target;
  float startDelay = 1;  // seconds from the emission to the capture
  Vector2 betweenDelay;  // seconds between two departures: the shortest and the longest
  float timeToMove = 0;  // seconds of every flight, and the lifetime left to each particle
  std::vector<Particle> particles;  // the working array, new at every run

  void MoveParticles();
  Routine IEMoveParticles();
  Routine IEMoveParticle(int _particle, Vector3 _position, Vector3 _goal);

  // Whether a run (its capture or any of its flights) is still going.
  bool running() const;

 protected:
  void Awake() override;

 private:
  void WriteBack();

  Coroutine run_;
  Coroutine lastFlight_;  // every flight lasts timeToMove, so the last started lands last
};

}  // namespace game
