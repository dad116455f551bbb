// One linked shader program of the renderer, compiled from a GLSL ES 1.00 body with the header
// of the context's flavour (GlDevice), its attributes bound to the fixed locations of
// Attribute. The passes look their uniforms up once, after building, from a table of each
// program's (BuildWithUniforms).
#pragma once

#include <cstddef>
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

// A uniform of a program's struct (one that holds its GlProgram as `program`), by the member
// its location goes in and its name in the shader.
template <class Program>
struct UniformSlot {
  GLint Program::*location;
  const char* name;
};

// Builds `out.program` and looks each uniform of the table up; false as GlProgram::Build is.
template <class Program, std::size_t N>
bool BuildWithUniforms(GlDevice& device, Program& out, const char* name, const char* vertexBody,
                       const char* fragmentBody, const UniformSlot<Program> (&uniforms)[N],
                       std::string& error) {
  if (!out.program.Build(device, name, vertexBody, fragmentBody, error)) return false;
  for (const UniformSlot<Program>& uniform : uniforms)
    out.*uniform.location = out.program.Uniform(uniform.name);
  return true;
}

}  // namespace platform::gles
