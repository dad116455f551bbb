/*
 * Opens a window on SDL's offscreen driver, builds the renderer on its context, and keeps a CPU
 * copy of a frame for pixel lookups. ReadFrame has to run before Pixel, because the copy starts
 * out empty.
 */
#include "tests/platform/gles/OffscreenGl.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/LevelAssetsFolder.h"

namespace platform::testing {

int Rgb::DistanceTo(Rgb other) const {
  return std::max({std::abs(r - other.r), std::abs(g - other.g), std::abs(b - other.b)});
}

OffscreenGl::OffscreenGl(int width, int height, sdl::WindowOptions::Context context) {
  // Set before the window opens, since SDL reads this hint when its video subsystem starts.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  sdl::WindowOptions options;
  options.width = width;
  options.height = height;
  options.context = context;
  options.vsync = false;
  window_ = sdl::SdlWindow::Open(options, error_);
  // Leaves renderer_ null, which is what ready() reports.
  if (!window_) return;
  window_->DrawableSize(width_, height_);
  std::string font = (game::BundledAssetsFolder() / "fonts" / "DejaVuSans-Bold.ttf").string();
  renderer_ =
      gles::GlesRenderer::Create(&sdl::SdlWindow::GetProcAddress, window_->flavour(), font, error_);
}

OffscreenGl::~OffscreenGl() {
  renderer_.reset();  // its GL objects go while the context is still there
}

void OffscreenGl::ReadFrame() {
  renderer_->ReadPixels(width_, height_, pixels_);
}

Rgb OffscreenGl::Pixel(float x, float y) const {
  // Points off the frame read the nearest edge pixel: at width 540, x = 600 becomes 539.
  int px = std::clamp(static_cast<int>(x), 0, width_ - 1);
  int py = std::clamp(static_cast<int>(y), 0, height_ - 1);
  // Four bytes a pixel: at width 540, pixel (2, 1) starts at byte (540 + 2) * 4 = 2168.
  const uint8_t* p = &pixels_[(static_cast<size_t>(py) * width_ + px) * 4];
  return {p[0], p[1], p[2]};
}

}  // namespace platform::testing
