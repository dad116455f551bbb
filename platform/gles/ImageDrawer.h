// Adds UI images to the quad batch: the sprite (or plain colour) stretched over the image's
// screen rectangle, tinted by its colour, turned by its rotation about its pivot. An image
// whose material carries "_Border" (left, bottom, right, top, in sprite pixels) is drawn in
// nine slices, so rounded panels and the progress bar's ends keep their shape at any size. A
// material's stencil settings (UiStencil) mask it or let it mask others.
#pragma once

#include "engine/core/Fingerprint.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "platform/gles/DamageTracker.h"
#include "platform/gles/GlTextureCache.h"
#include "platform/gles/QuadBatch.h"
#include "platform/gles/SwatchDrawer.h"
#include "platform/gles/UiStencil.h"

namespace platform::gles {

class ImageDrawer {
 public:
  ImageDrawer(QuadBatch& batch, GlTextureCache& textures, UiStencil& stencil,
              SwatchDrawer& swatches)
      : batch_(batch), textures_(textures), stencil_(stencil), swatches_(swatches) {}

  // Within the stencil state its material asks for; a "swatches" image by SwatchDrawer.
  void Draw(const engine::Image& image);
  // What Draw reads of the image, and the pixels it can reach.
  static uint64_t FingerprintOf(const engine::Image& image);
  static void AddBounds(const engine::Image& image, PixelBounds& bounds);
  // Uploads the image's texture now, if it is not yet.
  void RequestTexture(const engine::Image& image);
  // A rectangle of plain colour, in screen pixels.
  void Fill(engine::Rect rect, engine::Color color);

 private:
  struct Corner {
    float x, y, u, v;
  };

  void DrawQuads(const engine::Image& image);
  // One quad of the image; corners relative to the pivot, before turning.
  void AddQuad(Corner bottomLeft, Corner topRight);

  QuadBatch& batch_;
  GlTextureCache& textures_;
  UiStencil& stencil_;
  SwatchDrawer& swatches_;
  // The image being drawn.
  engine::Vector2 pivot_;
  float cos_ = 1, sin_ = 0;
  uint8_t rgba_[4] = {};
  engine::Vector4 uvRect_{1, 1, 0, 0};  // where its texture lies in the GL texture
};

}  // namespace platform::gles
