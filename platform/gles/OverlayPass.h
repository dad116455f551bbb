// What is drawn over the scene: the screen-space canvases — images (the slider's fill and the
// fade's overlay among them) and rich-text labels, in their hierarchy's order, canvas by
// canvas in sorting order (a nested canvas joins its parent's unless it overrides sorting) —
// and the particle systems, each after the canvases of its renderer's sorting order or below.
// What lies wholly off the screen is skipped.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/gles/DamageTracker.h"
#include "platform/gles/ImageDrawer.h"
#include "platform/gles/ParticleDrawer.h"
#include "platform/gles/TextDrawer.h"

namespace platform::gles {

class OverlayPass {
 public:
  OverlayPass(ImageDrawer& images, TextDrawer& text, ParticleDrawer& particles);

  // Starts a frame on a screen of `width` x `height` pixels.
  void Begin(int width, int height);
  void AddParticles(engine::ParticleSystemRenderer& renderer);
  // After the particles: puts everything in the order it is drawn.
  void CollectCanvases(const engine::Scene& scene);
  // Names every item Draw draws to `tracker`, in that order, with a fingerprint of what it
  // draws and the pixels it can reach; particles are seen through `viewProjection`, and drawn
  // only when there is one.
  void Track(DamageTracker& tracker, const engine::Matrix4x4* viewProjection);
  // Uploads the textures of what was collected before anything of the frame is drawn: a
  // software driver would otherwise finish drawing what uses an atlas before it can fill it.
  void RequestTextures();
  // Particles are drawn only when there is a camera to face.
  void Draw(bool withParticles);

  int drawnItems() const { return static_cast<int>(items_.size()); }

 private:
  struct Item {
    int order;
    int rank;  // canvases before particles of the same order
    uint32_t group;
    uint32_t sequence;
    engine::Image* image;  // one of the three
    engine::Text* label;
    engine::ParticleSystemRenderer* particles;
  };

  void Walk(const engine::GameObject& object, bool inCanvas, int order, uint32_t group);
  void DrawLabel(engine::Text& label);
  float PixelsPerUnit(const engine::Text& label) const;
  // Whether the item lies wholly off the screen (a window slid away): it is neither uploaded
  // nor drawn.
  bool OffScreen(const Item& item) const;

  ImageDrawer& images_;
  TextDrawer& text_;
  ParticleDrawer& particles_;
  std::vector<Item> items_;  // capacity kept from frame to frame
  uint32_t groups_ = 0;
  float width_ = 0, height_ = 0;
};

}  // namespace platform::gles
