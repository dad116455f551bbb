// Adds the live particles of a particle system to the quad batch as quads facing the camera,
// each of its size, colour and rotation, textured by the renderer's material "_MainTex" (a
// soft round spot when it has none) and tinted by its "_Color".
#pragma once

#include <vector>

#include "engine/core/Fingerprint.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "platform/gles/DamageTracker.h"
#include "platform/gles/GlTextureCache.h"
#include "platform/gles/QuadBatch.h"

namespace platform::gles {

class ParticleDrawer {
 public:
  ParticleDrawer(QuadBatch& batch, GlTextureCache& textures);

  // The camera's axes on the screen, for this frame.
  void Begin(const engine::Camera& camera);
  void Draw(const engine::ParticleSystemRenderer& renderer);
  // What Draw would emit, folded into `fingerprint`, and where on a screen of `width` x
  // `height` pixels seen through `viewProjection`.
  void Measure(const engine::ParticleSystemRenderer& renderer,
               const engine::Matrix4x4& viewProjection, int width, int height,
               engine::Fingerprint& fingerprint, PixelBounds& bounds);
  // Uploads the texture the particles are drawn with now, if it is not yet.
  void RequestTexture(const engine::ParticleSystemRenderer& renderer);

 private:
  QuadBatch& batch_;
  GlTextureCache& textures_;
  engine::TexturePtr spot_;
  engine::Vector3 right_{1, 0, 0};
  engine::Vector3 up_{0, 1, 0};
  std::vector<engine::Particle> particles_;  // capacity kept from frame to frame

  const engine::TexturePtr& TextureOf(const engine::ParticleSystemRenderer& renderer) const;
  // Hands `each` the four corners (bottom-left, bottom-right, top-left, top-right, in the
  // world) and the premultiplied colour of every live particle.
  template <class Each>
  void ForEachQuad(const engine::ParticleSystemRenderer& renderer, Each each);
};

}  // namespace platform::gles
