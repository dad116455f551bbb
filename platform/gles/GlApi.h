// The OpenGL ES 2.0 entry points the renderer uses — the subset WebGL 1 also has — loaded at
// run time through the platform's getter (SDL_GL_GetProcAddress on the desktop), so nothing
// links libGL directly and the browser build can hand in a getter of its own.
#pragma once

// Every call goes through GlApi, never a linked symbol; only the browser's getter, which hands
// out emscripten's own GL functions, includes the prototypes first.
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES2/gl2.h>

#include <string>

namespace platform::gles {

using GlProcGetter = void* (*)(const char* name);

// Which shading-language header the shaders get: GLSL ES 1.00 on an ES 2 (or later) context,
// GLSL 1.20 on the desktop GL context used where ES is missing. The shader bodies are the same.
enum class GlFlavour { Es, Desktop };

// clang-format off
#define SCRAPBOOK_GL_FUNCTIONS(X)                                                              \
  X(ActiveTexture, ACTIVETEXTURE) X(AttachShader, ATTACHSHADER)                                \
  X(BindAttribLocation, BINDATTRIBLOCATION) X(BindBuffer, BINDBUFFER)                          \
  X(BindTexture, BINDTEXTURE) X(BlendFunc, BLENDFUNC) X(BufferData, BUFFERDATA)                \
  X(BufferSubData, BUFFERSUBDATA) X(Clear, CLEAR) X(ClearColor, CLEARCOLOR)                    \
  X(CompileShader, COMPILESHADER) X(CreateProgram, CREATEPROGRAM)                              \
  X(CreateShader, CREATESHADER) X(DeleteBuffers, DELETEBUFFERS)                                \
  X(DeleteProgram, DELETEPROGRAM) X(DeleteShader, DELETESHADER)                                \
  X(DeleteTextures, DELETETEXTURES) X(DepthFunc, DEPTHFUNC) X(DepthMask, DEPTHMASK)            \
  X(Disable, DISABLE) X(DisableVertexAttribArray, DISABLEVERTEXATTRIBARRAY)                    \
  X(DrawElements, DRAWELEMENTS) X(Enable, ENABLE)                                              \
  X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY) X(Finish, FINISH)                        \
  X(FrontFace, FRONTFACE) X(GenBuffers, GENBUFFERS) X(GenTextures, GENTEXTURES)                \
  X(GenerateMipmap, GENERATEMIPMAP) X(GetError, GETERROR) X(GetIntegerv, GETINTEGERV)          \
  X(GetProgramInfoLog, GETPROGRAMINFOLOG) X(GetProgramiv, GETPROGRAMIV)                        \
  X(GetShaderInfoLog, GETSHADERINFOLOG) X(GetShaderiv, GETSHADERIV) X(GetString, GETSTRING)    \
  X(GetUniformLocation, GETUNIFORMLOCATION) X(LinkProgram, LINKPROGRAM)                        \
  X(PixelStorei, PIXELSTOREI) X(ReadPixels, READPIXELS) X(Scissor, SCISSOR)                    \
  X(ShaderSource, SHADERSOURCE)                                                                \
  X(StencilFunc, STENCILFUNC) X(StencilMask, STENCILMASK) X(StencilOp, STENCILOP)              \
  X(TexImage2D, TEXIMAGE2D) X(TexParameteri, TEXPARAMETERI) X(TexSubImage2D, TEXSUBIMAGE2D)    \
  X(Uniform1f, UNIFORM1F) X(Uniform1i, UNIFORM1I) X(Uniform4f, UNIFORM4F)                      \
  X(Uniform4fv, UNIFORM4FV)                                                                    \
  X(UniformMatrix4fv, UNIFORMMATRIX4FV) X(UseProgram, USEPROGRAM)                              \
  X(VertexAttribPointer, VERTEXATTRIBPOINTER) X(Viewport, VIEWPORT)
// clang-format on

struct GlApi {
#define SCRAPBOOK_GL_MEMBER(name, upper) PFNGL##upper##PROC name = nullptr;
  SCRAPBOOK_GL_FUNCTIONS(SCRAPBOOK_GL_MEMBER)
#undef SCRAPBOOK_GL_MEMBER

  // Fills every entry from `getter`; false, with the first name it could not find in
  // `missing`, when the context lacks one.
  bool Load(GlProcGetter getter, std::string& missing);
};

}  // namespace platform::gles
