// The renderer's shader programs and their uniforms. Every colour a shader outputs is
// premultiplied by its alpha. Few programs keep state changes few, and a software driver
// compiles each only once.
// - The world programs draw the quads of the scene (pages, pictures, their shadows, the desk,
//   sprites) from vertices already placed in the world: the opaque one draws the untinted parts
//   whose every texel is opaque, with blending off; the blended one the rest — the page's picture
//   times its mask, a picture's back face in its back colour, a shadow as a blurred mask —
//   and the plain one the same for what has no mask, one texture read less a pixel.
// - The mesh program draws any other mesh with its model-view-projection matrix, the same
//   way as the blended world program.
// - The batch program draws quads over the world (UI images, particles) and signed-distance
//   text.
// - The effect programs (EffectPrograms.h) draw the colour-pick page, its torn piece and the
//   swatch rows.
// The world and mesh programs take their depth from the painter's order, not from the camera.
#pragma once

#include <string>

#include "platform/gles/EffectPrograms.h"
#include "platform/gles/GlProgram.h"

namespace platform::gles {

// The programs that draw world quads: viewProjection places the vertices.
struct WorldProgram {
  GlProgram program;
  GLint viewProjection = -1;
};

// The program that draws a mesh with its model-view-projection matrix.
struct MeshProgram {
  GlProgram program;
  GLint mvp = -1;
  GLint depth = -1;          // in the painter's order, -1 (nearest) to 1
  GLint uvTransform = -1;    // xy scale, zw offset of _MainTex's coordinates
  GLint maskTransform = -1;  // the same for the mask's
  GLint color = -1;          // premultiplied tint
  GLint backColor = -1;      // premultiplied colour of a back face
  GLint shine = -1;          // "_hasShine": 1 for a glossy streak, 0 for none
};

// The program of the quad batch: vertices already placed, in the space `matrix` maps.
struct BatchProgram {
  static constexpr float kNoCut = -1;  // u_alphaCut that discards nothing

  GlProgram program;
  GLint matrix = -1;
  GLint alphaCut = -1;  // fragments of this alpha or less are discarded
};

// The mesh program's vertex shader, which the keyed program (EffectPrograms.h) shares: v_uv
// and v_maskUv through u_uvTransform and u_maskTransform, v_meshUv the mesh's own coordinate.
extern const char* const kMeshVertexShader;

class ShaderPrograms {
 public:
  static constexpr int kMainTexUnit = 0;
  static constexpr int kMaskTexUnit = 1;  // masks are alpha textures

  // False, naming the program and the GL log in `error`, when one is refused.
  bool Build(GlDevice& device, std::string& error);

  WorldProgram opaque;
  WorldProgram blended;
  WorldProgram plain;
  MeshProgram mesh;
  BatchProgram batch;
  EffectPrograms effects;  // the colour-pick page, its piece and the swatches: on first use
};

}  // namespace platform::gles
