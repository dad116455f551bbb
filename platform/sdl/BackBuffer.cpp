#include "platform/sdl/BackBuffer.h"

#include <dlfcn.h>

#include <cstring>
#include <initializer_list>
#include <string_view>

namespace platform::sdl {

namespace {

constexpr int kGlxScreen = 0x800C;  // glXQueryContext: the screen of the context
// EGL's names, from egl.h, which the window does not otherwise need.
constexpr int kEglDraw = 0x3059;
constexpr int kEglSwapBehavior = 0x3093;
constexpr int kEglBufferPreserved = 0x3094;

// A GL library SDL loaded for its context, if any; SDL loads it privately, so it is found by
// name among what is loaded and never loaded here.
void* Loaded(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (void* library = dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) return library;
  return nullptr;
}

template <class F>
F Symbol(void* library, const char* name) {
  return reinterpret_cast<F>(dlsym(library, name));
}

bool HasExtension(const char* list, std::string_view name) {
  for (std::string_view rest = list ? list : ""; !rest.empty();) {
    const size_t end = rest.find(' ');
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

void BackBuffer::Find(SDL_Window* window) {
  window_ = window;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "offscreen") == 0) {
    mode_ = Mode::SwapKeeps;
    return;
  }
  mode_ = FindCopy() ? Mode::Copy : PreserveEglSwaps() ? Mode::SwapKeeps : Mode::Swap;
}

bool BackBuffer::PreserveEglSwaps() {
  void* egl = Loaded({"libEGL.so.1", "libEGL.so"});
  if (!egl) return false;
  auto currentContext = Symbol<void* (*)()>(egl, "eglGetCurrentContext");
  auto currentDisplay = Symbol<void* (*)()>(egl, "eglGetCurrentDisplay");
  auto currentSurface = Symbol<void* (*)(int)>(egl, "eglGetCurrentSurface");
  auto setAttribute = Symbol<unsigned (*)(void*, void*, int, int)>(egl, "eglSurfaceAttrib");
  auto query = Symbol<unsigned (*)(void*, void*, int, int*)>(egl, "eglQuerySurface");
  if (!currentContext || !currentDisplay || !currentSurface || !setAttribute || !query)
    return false;
  void* context = currentContext();
  if (!context || context != SDL_GL_GetCurrentContext()) return false;
  void* display = currentDisplay();
  void* surface = currentSurface(kEglDraw);
  // Refused where the surface's configuration does not allow it; then the query says so.
  setAttribute(display, surface, kEglSwapBehavior, kEglBufferPreserved);
  int behaviour = 0;
  return query(display, surface, kEglSwapBehavior, &behaviour) && behaviour == kEglBufferPreserved;
}

bool BackBuffer::FindCopy() {
  void* glx = Loaded({"libGLX.so.0", "libGL.so.1", "libGL.so"});
  if (!glx) return false;
  auto currentContext = Symbol<void* (*)()>(glx, "glXGetCurrentContext");
  auto currentDisplay = Symbol<void* (*)()>(glx, "glXGetCurrentDisplay");
  auto currentDrawable = Symbol<unsigned long (*)()>(glx, "glXGetCurrentDrawable");
  auto queryContext = Symbol<int (*)(void*, void*, int, int*)>(glx, "glXQueryContext");
  auto extensions = Symbol<const char* (*)(void*, int)>(glx, "glXQueryExtensionsString");
  // SDL's context must be GLX's current one: on X11 SDL may make an EGL context instead.
  if (!currentContext || !currentDisplay || !currentDrawable || !queryContext || !extensions)
    return false;
  void* context = currentContext();
  if (!context || context != SDL_GL_GetCurrentContext()) return false;
  display_ = currentDisplay();
  drawable_ = currentDrawable();
  int screen = 0;
  queryContext(display_, context, kGlxScreen, &screen);
  if (!HasExtension(extensions(display_, screen), "GLX_MESA_copy_sub_buffer")) return false;
  copy_ = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  return copy_ != nullptr;
}

void BackBuffer::Show(const gles::PixelRect& rect) const {
  if (mode_ == Mode::Copy) {
    if (!rect.empty())
      copy_(display_, drawable_, rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
    return;
  }
  SDL_GL_SwapWindow(window_);
}

}  // namespace platform::sdl
