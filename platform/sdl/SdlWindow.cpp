#include "platform/sdl/SdlWindow.h"

#include <cstdlib>

#include "platform/sdl/SdlInput.h"

namespace platform::sdl {

namespace {

// The game reads no typed text, so X's input method needs no compose table: parsing the
// locale's (thousands of lines, read a character at a time) cost every launch about 12 ms of
// SDL's video start-up, before the window could be made.
void SkipComposeTable() {
  setenv("XCOMPOSEFILE", "/dev/null", 1);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  SdlInput::ConfigureHints();
  SkipComposeTable();
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  window->videoInitialised_ = true;
  using Context = WindowOptions::Context;
  std::string esError;
  if (options.context != Context::Desktop && window->Create(options, true, esError)) return window;
  if (options.context != Context::Es && window->Create(options, false, error)) return window;
  if (options.context == Context::Es) error = esError;
  if (options.context == Context::Automatic)
    error = "no GL ES 2 context (" + esError + ") and no desktop GL context (" + error + ")";
  return nullptr;
}

// Undone in reverse order of creation: the context needs its window, and the window needs the
// video subsystem. The checks cover an Open that failed before some of them existed.
SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Create(const WindowOptions& options, bool es, std::string& error) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);   // the painter's order, as depths
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the UI's masks
  if (es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  }
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!window_ || !context_) {
    error = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    context_ = nullptr;
    return false;
  }
  flavour_ = es ? gles::GlFlavour::Es : gles::GlFlavour::Desktop;
  flush_ = reinterpret_cast<PFNGLFLUSHPROC>(SDL_GL_GetProcAddress("glFlush"));
  vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  backBuffer_.Find(window_);
  return true;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

bool SdlWindow::minimized() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlWindow::Swap() const {
  // The offscreen driver's pbuffer swap does not flush: without this, frames queue up in a
  // software driver and its memory grows by a frame's worth every frame. Elsewhere the swap
  // flushes anyway and this costs nothing.
  if (flush_) flush_();
  SDL_GL_SwapWindow(window_);
}

void SdlWindow::Show(const gles::PixelRect& changed) const {
  if (flush_) flush_();
  backBuffer_.Show(changed);
}

}  // namespace platform::sdl
