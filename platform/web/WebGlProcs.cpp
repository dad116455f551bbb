// The prototypes come first here, and only here: this file takes the functions' addresses.
#include <GLES2/gl2.h>

#include "platform/web/WebGlProcs.h"

#include <cstring>

namespace platform::web {

namespace {

struct NamedProc {
  const char* name;
  void* proc;
};

#define SCRAPBOOK_GL_ENTRY(name, upper) {"gl" #name, reinterpret_cast<void*>(&gl##name)},
const NamedProc kProcs[] = {SCRAPBOOK_GL_FUNCTIONS(SCRAPBOOK_GL_ENTRY)};
#undef SCRAPBOOK_GL_ENTRY

}  // namespace

void* GetGlProcAddress(const char* name) {
  for (const NamedProc& entry : kProcs)
    if (std::strcmp(entry.name, name) == 0) return entry.proc;
  return nullptr;
}

}  // namespace platform::web
