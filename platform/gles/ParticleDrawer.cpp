/*
 * Turns each live particle into a camera-facing quad with a premultiplied colour. Begin stores the
 * camera's right and up axes, which have to be current before Draw or Measure. Both of these go
 * through ForEachQuad, so the corners and colours that are fingerprinted are the ones that would
 * be batched; Draw adds texture coordinates and sends them to the batch, while Measure projects
 * them to pixels.
 */
#include "platform/gles/ParticleDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MaterialContract.h"

namespace platform::gles {

namespace {

using engine::properties::kColor;
using engine::properties::kMainTex;
constexpr int kSpotSide = 64;        // pixels
// With a tenth of its life left, a particle has 0.1 / 0.25 = 0.4 of its alpha.
constexpr float kFadeShare = 0.25f;  // of its life, at the end, in which a particle fades out
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

engine::TexturePtr MakeSpot() {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSpotSide) * kSpotSide * 4, 255);
  for (int y = 0; y < kSpotSide; ++y)
    for (int x = 0; x < kSpotSide; ++x) {
      float dx = (static_cast<float>(x) + 0.5f) / kSpotSide * 2 - 1;
      float dy = (static_cast<float>(y) + 0.5f) / kSpotSide * 2 - 1;
      // Distance from the centre, 1 at the middle of each side. Capping it at 1 makes the corners
      // fully transparent, so the square never shows.
      float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      // Falls smoothly to zero at the rim: halfway out, 0.75 squared is 0.5625, stored as 143.
      float a = (1 - d * d) * (1 - d * d);
      rgba[static_cast<size_t>((y * kSpotSide + x) * 4 + 3)] = static_cast<uint8_t>(a * 255.0f);
    }
  return std::make_shared<const engine::Texture2D>(kSpotSide, kSpotSide, std::move(rgba),
                                                   "particle spot");
}

}  // namespace

ParticleDrawer::ParticleDrawer(QuadBatch& batch, GlTextureCache& textures)
    : batch_(batch), textures_(textures), spot_(MakeSpot()) {
  particles_.reserve(1000);
}

void ParticleDrawer::Begin(const engine::Camera& camera) {
  engine::Quaternion rotation = camera.transform()->rotation();
  right_ = rotation * engine::Vector3::right();
  up_ = rotation * engine::Vector3::up();
}

const engine::TexturePtr& ParticleDrawer::TextureOf(
    const engine::ParticleSystemRenderer& renderer) const {
  const engine::Material* material = renderer.sharedMaterial().get();
  return material && material->GetTexture(kMainTex) ? material->GetTexture(kMainTex) : spot_;
}

void ParticleDrawer::RequestTexture(const engine::ParticleSystemRenderer& renderer) {
  // The returned texture is not needed here; the call is made for the upload.
  textures_.Get(TextureOf(renderer));
}

template <class Each>
void ParticleDrawer::ForEachQuad(const engine::ParticleSystemRenderer& renderer, Each each) {
  const auto* system = renderer.GetComponent<engine::ParticleSystem>();
  if (!system || system->particleCount() == 0) return;
  // The list is scratch space shared by all calls, so the callback must not start another
  // ForEachQuad while this one iterates.
  system->GetParticles(particles_);
  const engine::Material* material = renderer.sharedMaterial().get();
  engine::Color tint =
      material && material->HasColor(kColor) ? material->GetColor(kColor) : engine::Color::white();
  auto channel = [](float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  for (const engine::Particle& p : particles_) {
    // A start lifetime of zero counts as full life, which avoids dividing by zero.
    float life = p.startLifetime > 0 ? p.remainingLifetime / p.startLifetime : 1;
    float a = std::clamp(p.startColor.a * tint.a * std::min(1.0f, life / kFadeShare), 0.0f, 1.0f);
    // Colour is multiplied by alpha before rounding: pure red at alpha 0.5 becomes 128, 0, 0, 128.
    const uint8_t rgba[4] = {channel(p.startColor.r * tint.r * a),
                             channel(p.startColor.g * tint.g * a),
                             channel(p.startColor.b * tint.b * a), channel(a)};
    float half = p.startSize * 0.5f;
    float c = std::cos(p.rotation * kDegToRad) * half, s = std::sin(p.rotation * kDegToRad) * half;
    // The half size is already in c and s, so these are half edges. At 90 degrees across points
    // along up and along points against right: a positive rotation turns the quad counterclockwise
    // on the screen.
    engine::Vector3 across = right_ * c + up_ * s;
    engine::Vector3 along = up_ * c - right_ * s;
    const engine::Vector3 corners[4] = {p.position - across - along, p.position + across - along,
                                        p.position - across + along, p.position + across + along};
    each(corners, rgba);
  }
}

void ParticleDrawer::Draw(const engine::ParticleSystemRenderer& renderer) {
  const auto* system = renderer.GetComponent<engine::ParticleSystem>();
  // Tested here as well as in ForEachQuad, so that an empty system neither asks for its texture
  // nor switches the batch to it.
  if (!system || system->particleCount() == 0) return;
  const GlTexture& gl = textures_.Get(TextureOf(renderer));
  batch_.Use(gl.id, BatchSpace::World);
  const engine::Vector4& uv = gl.uvRect;
  ForEachQuad(renderer, [this, &uv](const engine::Vector3(&at)[4], const uint8_t(&rgba)[4]) {
    auto corner = [&](const engine::Vector3& p, float u, float v) {
      // The texture may fill only part of the bound one: x and y of uvRect scale, z and w offset.
      // With a scale of 0.25 and an offset of 0.5, u = 1 lands at 0.75.
      return BatchVertex{p.x,     p.y,     p.z,     u * uv.x + uv.z, v * uv.y + uv.w,
                         rgba[0], rgba[1], rgba[2], rgba[3],         0,
                         0};
    };
    batch_.Add(corner(at[0], 0, 0), corner(at[1], 1, 0), corner(at[2], 0, 1), corner(at[3], 1, 1));
  });
}

void ParticleDrawer::Measure(const engine::ParticleSystemRenderer& renderer,
                             const engine::Matrix4x4& viewProjection, int width, int height,
                             engine::Fingerprint& fingerprint, PixelBounds& bounds) {
  // The texture counts by its address, so swapping it changes the fingerprint even when no
  // particle has moved.
  fingerprint.Add(TextureOf(renderer).get());
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  ForEachQuad(renderer, [&](const engine::Vector3(&at)[4], const uint8_t(&rgba)[4]) {
    fingerprint.Add(at).Add(rgba);
    for (const engine::Vector3& p : at) {
      const engine::Vector4 c = viewProjection * engine::Vector4{p.x, p.y, p.z, 1};
      // A corner at or behind the camera's plane has no usable projection, as dividing by its w
      // would blow up or mirror it, so the whole screen is taken as reached.
      if (c.w <= 1e-4f) {
        bounds.AddEverything();
        continue;
      }
      // From -1..1 to pixels: on a width of 1080, 0.5 becomes 0.75 of it, 810. There is no flip,
      // so y grows upwards.
      bounds.Add((c.x / c.w * 0.5f + 0.5f) * w, (c.y / c.w * 0.5f + 0.5f) * h);
    }
  });
}

}  // namespace platform::gles
