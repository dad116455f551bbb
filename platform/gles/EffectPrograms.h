// The page effects' shader programs, in the same GLSL bodies as the rest of the renderer
// (GLSL ES 1.00 for ES 2 and WebGL 1, GLSL 1.20 on the desktop). Colours are premultiplied.
// - keyed: a mesh whose colour key ("_Alpha") decides where its picture ("_MainTex") shows.
//   The colour-pick page leaves out every region whose key matches one of its "colorArray"
//   colours (within 0.5, as the picker matches); the torn piece keeps only those, crumbling
//   away in flakes as "_AlphaChange" rises from 0 to 1, with fresh white paper at their edges,
//   and fading by "_alpha".
// - swatches: a UI image that draws its material's "colorArray" as a row of round swatches,
//   one per entry, an entry with a channel above 1 as an empty ring; or, with "_Glow", a soft
//   glow behind each filled one.
#pragma once

#include <string>

#include "platform/gles/GlProgram.h"

namespace platform::gles {

struct KeyedProgram {
  static constexpr int kColours = 8;  // entries of "colorArray" it reads

  GlProgram program;
  GLint mvp = -1;
  GLint depth = -1;         // in the painter's order, as the mesh program's
  GLint uvTransform = -1;   // of _MainTex's coordinates in its GL texture
  GLint keyTransform = -1;  // of the key's
  GLint colours = -1;       // vec4[kColours]
  GLint keep = -1;          // 1: only matching regions show; 0: they are gone
  GLint crumble = -1;       // 0 whole to 1 gone
  GLint color = -1;         // premultiplied tint
};

struct SwatchProgram {
  static constexpr int kColours = 8;

  GlProgram program;
  GLint matrix = -1;   // screen pixels to clip space
  GLint colours = -1;  // vec4[kColours]
  GLint slots = -1;    // how many swatches the row has
  GLint size = -1;     // the image's width and height in pixels
  GLint glow = -1;     // 1: the glow behind the swatches
  GLint tint = -1;     // the image's premultiplied colour
};

// Built on first use, so that a scene without these looks compiles none of them (a software
// driver spends milliseconds on each at start-up).
class EffectPrograms {
 public:
  // Builds them the first time; false from then on if one was refused, with problem() saying
  // which and why.
  bool Ready(GlDevice& device, int mainTexUnit, int keyTexUnit);
  const std::string& problem() const { return problem_; }

  KeyedProgram keyed;
  SwatchProgram swatches;

 private:
  bool Build(GlDevice& device, int mainTexUnit, int keyTexUnit);

  bool tried_ = false;
  std::string problem_;
};

}  // namespace platform::gles
