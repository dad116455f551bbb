/*
 * Each enable replaces the old burst with a new one, styled in a copy of the particles and then
 * written back.
 */
#include "game/ui/ConfettiBurst.h"

#include "engine/core/Random.h"

namespace game {

void ConfettiBurst::OnEnable() {
  auto* system = GetComponent<ParticleSystem>();
  if (!system) return;
  system->Clear();
  system->Emit(count);
  system->GetParticles(pieces_);
  for (Particle& piece : pieces_) {
    // With no colours to draw from, a piece keeps the colour it was emitted with.
    if (!colors.empty())
      piece.startColor =
          colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    piece.startSize = Random::Range(sizes.x, sizes.y);
    piece.rotation = Random::Range(0.0f, 360.0f);
    piece.angularVelocity = Random::Range(-spin, spin);
  }
  system->SetParticles(pieces_.data(), static_cast<int>(pieces_.size()));
}

}  // namespace game
