// The desktop window and its GL context: portrait 540 x 960 by default, resizable and
// high-DPI aware; an OpenGL ES 2 context (an ES 3 one serves too), else a desktop GL 2.1
// context that runs the same shaders; vsync where the driver offers it. It holds SDL's video
// subsystem while it lives. The window player draws the game in it; tests open it with SDL's
// offscreen driver, which needs no X server.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/gles/DamageTracker.h"
#include "platform/gles/GlApi.h"
#include "platform/sdl/BackBuffer.h"

namespace platform::sdl {

struct WindowOptions {
  enum class Context { Automatic, Es, Desktop };

  int width = 540;  // window units (points), not pixels, on a high-DPI screen
  int height = 960;
  std::string title = "Scrapbook";
  Context context = Context::Automatic;  // Automatic: ES, else desktop GL
  bool vsync = true;
};

class SdlWindow {
 public:
  // Null, with SDL's reason in `error`, when no window or GL context can be had.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // What the renderer loads GL through.
  static void* GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

  SDL_Window* handle() const { return window_; }
  gles::GlFlavour flavour() const { return flavour_; }
  // Whether showing a frame waits for the display's refresh.
  bool vsync() const { return vsync_ && backBuffer_.swaps(); }
  // Whether the back buffer still holds the frame shown last (BackBuffer.h).
  bool keepsBackBuffer() const { return backBuffer_.keeps(); }
  // In pixels: larger than the window's size on a high-DPI screen.
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  bool minimized() const;
  // Shows the frame drawn since the last swap.
  void Swap() const;
  // Shows the rectangle `changed` of the frame drawn, where the back buffer is kept; the whole
  // frame elsewhere.
  void Show(const gles::PixelRect& changed) const;

 private:
  SdlWindow() = default;
  bool Create(const WindowOptions& options, bool es, std::string& error);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  PFNGLFLUSHPROC flush_ = nullptr;
  BackBuffer backBuffer_;
  gles::GlFlavour flavour_ = gles::GlFlavour::Es;
  bool vsync_ = false;
  bool videoInitialised_ = false;
};

}  // namespace platform::sdl
