// The renderer's shader programs and their uniforms: "page" (_MainTex times the _AlphaTex
// mask, tinted by _Color), "sticker" (_MainTex on the front face, _backColor in the picture's
// outline on the back, tinted by _Color and faded by _alpha), the pages' soft shadow, and the
// two batched programs of quads (sprites, UI images, particles) and of signed-distance text.
// Every colour a shader outputs is premultiplied by its alpha.
#pragma once

#include <string>

#include "platform/gles/GlProgram.h"

namespace platform::gles {

// The programs that draw a mesh with its model-view-projection matrix.
struct MeshProgram {
  GlProgram program;
  GLint mvp = -1;
  GLint uvTransform = -1;  // xy scale, zw offset of _MainTex's coordinates
  GLint color = -1;        // premultiplied tint
  GLint backColor = -1;    // sticker: premultiplied back colour
  GLint maskChannel = -1;  // page: which channel of _AlphaTex holds the mask
};

// The programs of the quad batch: vertices already placed, in the space `matrix` maps.
struct BatchProgram {
  GlProgram program;
  GLint matrix = -1;
};

class ShaderPrograms {
 public:
  static constexpr int kMainTexUnit = 0;
  static constexpr int kMaskTexUnit = 1;

  // False, naming the program and the GL log in `error`, when one is refused.
  bool Build(GlDevice& device, std::string& error);

  MeshProgram page;
  MeshProgram sticker;
  MeshProgram shadow;
  BatchProgram quad;
  BatchProgram text;

 private:
  bool BuildMesh(GlDevice& device, MeshProgram& out, const char* name, const char* fragment,
                 std::string& error);
  bool BuildBatch(GlDevice& device, BatchProgram& out, const char* name, const char* fragment,
                  std::string& error);
};

}  // namespace platform::gles
