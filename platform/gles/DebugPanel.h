// The publisher kit's debug overlay on the screen: a small dark panel in the top-left corner
// listing its last lines, drawn over everything while the kit does not hide it.
#pragma once

#include "engine/services/PublisherDebugOverlay.h"
#include "platform/gles/DamageTracker.h"
#include "platform/gles/ImageDrawer.h"
#include "platform/gles/TextDrawer.h"

namespace platform::gles {

class DebugPanel {
 public:
  DebugPanel(ImageDrawer& images, TextDrawer& text) : images_(images), text_(text) {}

  // `scale` is the canvas's pixels per unit; false when nothing was drawn.
  bool Draw(const engine::PublisherDebugOverlay& overlay, int screenWidth, int screenHeight,
            float scale);
  // The rows of the screen the panel Draw draws covers, its lines running on to the right.
  static PixelRect Bounds(int screenWidth, int screenHeight,
                          const engine::PublisherDebugOverlay& overlay, float scale);

 private:
  ImageDrawer& images_;
  TextDrawer& text_;
};

}  // namespace platform::gles
