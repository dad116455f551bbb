// A window of SDL's offscreen driver (no X server needed; SDL_VIDEODRIVER may still choose
// another) with its GL context and the game's renderer, for the tests that look at pixels:
// draw a frame, then read what it drew.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/main/Engine.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::testing {

// A pixel as read back, 0 to 255 per channel.
struct Rgb {
  int r = 0, g = 0, b = 0;

  // The largest difference of one channel.
  int DistanceTo(Rgb other) const;
};

class OffscreenGl {
 public:
  explicit OffscreenGl(
      int width = 540, int height = 960,
      sdl::WindowOptions::Context context = sdl::WindowOptions::Context::Automatic);
  ~OffscreenGl();

  // False, with the reason in error(), when no window, context or renderer could be had.
  bool ready() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  gles::GlesRenderer& renderer() { return *renderer_; }
  sdl::SdlWindow& window() { return *window_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Reads the frame drawn last; the Pixel calls look into this copy.
  void ReadFrame();
  // At screen pixel (x, y), origin bottom left, of the frame read last.
  Rgb Pixel(float x, float y) const;

 private:
  std::unique_ptr<sdl::SdlWindow> window_;
  std::unique_ptr<gles::GlesRenderer> renderer_;
  std::string error_;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace platform::testing
