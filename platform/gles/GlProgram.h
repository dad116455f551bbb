// One linked shader program of the renderer, compiled from a GLSL ES 1.00 body with the header
// of the context's flavour (GlDevice), its attributes bound to the fixed locations of
// Attribute. The passes look their uniforms up once, after building.
#pragma once

#include <string>

#include "platform/gles/GlDevice.h"

namespace platform::gles {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // False, with the compiler's or linker's log in `error`, when the sources are refused.
  bool Build(GlDevice& device, const char* name, const char* vertexBody, const char* fragmentBody,
             std::string& error);

  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const;

 private:
  GLuint Compile(GLenum kind, const char* body, std::string& error) const;

  GlDevice* device_ = nullptr;
  GLuint id_ = 0;
};

}  // namespace platform::gles
