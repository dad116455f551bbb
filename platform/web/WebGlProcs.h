// The GL entry points of the browser build: the renderer loads GL through a getter, and here
// the getter hands out emscripten's own WebGL functions from a table of the names it asks for.
// A table of only these names is smaller than emscripten's general lookup of every GL name.
#pragma once

#include "platform/gles/GlApi.h"

namespace platform::web {

// The WebGL function called `name`, or null when the renderer asks for one it never uses.
void* GetGlProcAddress(const char* name);

}  // namespace platform::web
