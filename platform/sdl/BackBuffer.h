// How the window shows a drawn frame, and whether its back buffer still holds that frame
// afterwards, so that the next one may be drawn only where it changed. Neither GLX nor EGL
// promises this for a window by default: after a swap the back buffer's contents are undefined
// (EGL_BUFFER_DESTROYED, GLX_SWAP_UNDEFINED_OML on Mesa), whatever a driver happens to do.
// Three ways keep it:
// - SDL's offscreen driver draws into an EGL pbuffer, which a swap leaves alone;
// - an EGL window surface (X11 with EGL, Wayland) whose configuration allows it is asked to
//   preserve its buffer across swaps (EGL_SWAP_BEHAVIOR); a driver that swaps by copying, as
//   a software one does, does so at no cost;
// - a GLX context with GLX_MESA_copy_sub_buffer shows a frame by copying the rectangle that
//   changed to the window, and never swaps: the back buffer stays the picture, and a frame
//   that changed a little costs a little to show too. Such a copy does not wait for the
//   display's refresh, so the window player paces those frames itself.
// Elsewhere frames are swapped, and one that changed is drawn whole.
#pragma once

#include <SDL.h>

#include "platform/gles/DamageTracker.h"

namespace platform::sdl {

class BackBuffer {
 public:
  // Looks at the GL context current on `window`.
  void Find(SDL_Window* window);

  // Whether the back buffer still holds a frame once it is shown.
  bool keeps() const { return mode_ != Mode::Swap; }
  // Whether showing a frame waits for the display as a swap with vsync does.
  bool swaps() const { return mode_ != Mode::Copy; }
  // Shows `rect` of the frame drawn (the rest is as it was shown before).
  void Show(const gles::PixelRect& rect) const;

 private:
  enum class Mode { Swap, SwapKeeps, Copy };
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                 int height);

  bool FindCopy();
  bool PreserveEglSwaps();

  SDL_Window* window_ = nullptr;
  Mode mode_ = Mode::Swap;
  CopySubBuffer copy_ = nullptr;
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
};

}  // namespace platform::sdl
