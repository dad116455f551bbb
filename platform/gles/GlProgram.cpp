/*
 * Builds a GL program from two shader bodies: Build compiles each through Compile, which puts the
 * context's header in front, then fixes the attribute locations and links. Failures travel up as
 * text in `error`, gaining the stage and the program's name on the way. Uniform relies on the
 * device and program id that Build stored, so it may only be called after it.
 */
#include "platform/gles/GlProgram.h"

#include <vector>

namespace platform::gles {

namespace {

// GLSL ES 1.00 and GLSL 1.20 read the same bodies once precision is settled: ES needs a
// default float precision in fragment shaders (high where there is one: texture coordinates
// into a 2048-texel atlas need more than medium's ten bits), the desktop has no precision
// qualifiers at all.
const char* Header(GlFlavour flavour, GLenum kind) {
  if (flavour == GlFlavour::Desktop)
    return "#version 120\n#define lowp\n#define mediump\n#define highp\n";
  // Vertex shaders have a highp float default in the language itself, so only fragment shaders
  // need a precision line.
  if (kind != GL_FRAGMENT_SHADER) return "#version 100\n";
  return "#version 100\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\n"
         "precision mediump float;\n#endif\n";
}

std::string InfoLog(const GlApi& gl, GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    gl.GetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    gl.GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL's length counts the closing zero and is 0 when there is no log; at least one zeroed byte
  // keeps the result a valid, empty C string.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (program) {
    gl.GetProgramInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
  } else {
    gl.GetShaderInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
  }
  return log.data();
}

}  // namespace

GlProgram::~GlProgram() {
  if (device_ && id_) device_->gl.DeleteProgram(id_);
}

bool GlProgram::Build(GlDevice& device, const char* name, const char* vertexBody,
                      const char* fragmentBody, std::string& error) {
  device_ = &device;
  const GlApi& gl = device.gl;
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, error);
  // The fragment body is not compiled once the vertex one has failed, so `error` keeps the first
  // failure.
  GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentBody, error) : 0;
  if (!vertex || !fragment) {
    if (vertex) gl.DeleteShader(vertex);
    error = std::string(name) + " shader: " + error;
    return false;
  }
  id_ = gl.CreateProgram();
  gl.AttachShader(id_, vertex);
  gl.AttachShader(id_, fragment);
  // Locations bound here take effect at the next link, so these calls must come before
  // LinkProgram.
  gl.BindAttribLocation(id_, kAttribPosition, "a_position");
  gl.BindAttribLocation(id_, kAttribUv, "a_uv");
  gl.BindAttribLocation(id_, kAttribColor, "a_color");
  gl.BindAttribLocation(id_, kAttribParam, "a_param");
  gl.BindAttribLocation(id_, kAttribBack, "a_back");
  gl.LinkProgram(id_);
  // Attached shaders are only marked for deletion: GL frees them together with the program.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  GLint linked = GL_FALSE;
  gl.GetProgramiv(id_, GL_LINK_STATUS, &linked);
  // After a failed link the id stays in id_, and the destructor deletes it.
  if (linked != GL_TRUE) {
    error = std::string(name) + " shader: " + InfoLog(gl, id_, true);
    return false;
  }
  return true;
}

GLint GlProgram::Uniform(const char* name) const {
  return device_->gl.GetUniformLocation(id_, name);
}

GLuint GlProgram::Compile(GLenum kind, const char* body, std::string& error) const {
  const GlApi& gl = device_->gl;
  GLuint shader = gl.CreateShader(kind);
  // GL joins the two strings. The header must be first, since #version may not follow other code,
  // and a body must not bring a #version of its own.
  const char* parts[] = {Header(device_->flavour, kind), body};
  gl.ShaderSource(shader, 2, parts, nullptr);
  gl.CompileShader(shader);
  GLint compiled = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  error = (kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + InfoLog(gl, shader, false);
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace platform::gles
