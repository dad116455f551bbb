// The renderer's two shader programs and their uniforms. The mesh program draws the "page"
// shader (_MainTex times the _AlphaTex mask, tinted by _Color), the "sticker" shader (_MainTex
// on the front face, _backColor in the picture's outline on the back, tinted by _Color and
// faded by _alpha) and the pages' soft shadows (a blurred mask in a dark colour); the batch
// program draws quads — sprites, UI images, particles — and signed-distance text. Few programs
// keep state changes few, and a software driver compiles each only once. Every colour a shader
// outputs is premultiplied by its alpha.
#pragma once

#include <string>

#include "platform/gles/GlProgram.h"

namespace platform::gles {

// The program that draws a mesh with its model-view-projection matrix.
struct MeshProgram {
  GlProgram program;
  GLint mvp = -1;
  GLint uvTransform = -1;  // xy scale, zw offset of _MainTex's coordinates
  GLint color = -1;        // premultiplied tint
  GLint backColor = -1;    // premultiplied colour of a back face
  GLint maskChannel = -1;  // which channel of the mask texture holds the mask
};

// The program of the quad batch: vertices already placed, in the space `matrix` maps.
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

  MeshProgram mesh;
  BatchProgram batch;
};

}  // namespace platform::gles
