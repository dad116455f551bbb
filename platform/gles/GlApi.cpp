/*
 * Resolves the GL entry points in list order through the getter and stops at the first one that
 * comes back null.
 */
#include "platform/gles/GlApi.h"

namespace platform::gles {

bool GlApi::Load(GlProcGetter getter, std::string& missing) {
// For ActiveTexture this asks for "glActiveTexture"; after a failure, the entries further down
// keep their old values.
#define SCRAPBOOK_GL_LOAD(name, upper)                             \
  name = reinterpret_cast<PFNGL##upper##PROC>(getter("gl" #name)); \
  if (!name) {                                                     \
    missing = "gl" #name;                                          \
    return false;                                                  \
  }
  SCRAPBOOK_GL_FUNCTIONS(SCRAPBOOK_GL_LOAD)
#undef SCRAPBOOK_GL_LOAD
  return true;
}

}  // namespace platform::gles
