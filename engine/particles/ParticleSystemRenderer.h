// The renderer of the ParticleSystem on the same object: the platform renderer draws each
// live particle as a camera-facing quad of its size and colour, with this material and order.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public ComponentOf<ParticleSystemRenderer, Renderer> {
 public:
  RendererKind kind() const override { return RendererKind::Particles; }
};

}  // namespace engine
