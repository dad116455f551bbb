/*
 * Holds the shader sources of two programs, one that shows or hides parts of a mesh by a colour
 * key and one that draws a row of colour swatches, and builds both on the first call of Ready.
 * problem_ carries the outcome: empty means both programs can be used, otherwise it holds the
 * reason. The uniform tables tie the members of each program to the names in the shader text, so a
 * name changed in one must change in the other.
 */
#include "platform/gles/EffectPrograms.h"

#include "platform/gles/ShaderPrograms.h"

namespace platform::gles {

namespace {

// [Keyed] with the mesh program's vertex shader: the key is read through u_maskTransform, and
// the flakes follow v_meshUv, the mesh's own coordinate, so they stay on the piece as it moves.

const char* const kKeyedFragment = R"(
uniform sampler2D u_mainTex;
uniform sampler2D u_maskTex;  // the key
uniform vec4 u_colours[8];
uniform float u_keep;
uniform float u_crumble;
uniform vec4 u_color;
varying vec2 v_uv;
varying vec2 v_maskUv;
varying vec2 v_meshUv;
// 1 where the key is within 0.5 of a colour of the list, smoothed over a pixel or so at the
// edge of a region, where the filtered key blends into its neighbour.
float Matched(vec4 key) {
  float matched = 0.0;
  for (int i = 0; i < 8; ++i)
    matched = max(matched, 1.0 - smoothstep(0.42, 0.58, distance(u_colours[i], key)));
  return matched;
}
float Hash(vec2 cell) {
  return fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
}
// Smooth noise over cells of the page, 0 to 1.
float Noise(vec2 p) {
  vec2 cell = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float bottom = mix(Hash(cell), Hash(cell + vec2(1.0, 0.0)), f.x);
  float top = mix(Hash(cell + vec2(0.0, 1.0)), Hash(cell + vec2(1.0, 1.0)), f.x);
  return mix(bottom, top, f.y);
}
// A fixed value per point of the piece, 0 to 1: the order it crumbles in, in ragged flakes.
float Flake(vec2 uv) {
  return 0.65 * Noise(uv * vec2(20.0, 29.0)) + 0.35 * Noise(uv * vec2(53.0, 77.0));
}
void main() {
  vec4 face = texture2D(u_mainTex, v_uv);
  float matched = Matched(texture2D(u_maskTex, v_maskUv));
  float shown = mix(1.0 - matched, matched, u_keep);
  float gone = u_crumble * 1.15 - 0.08;
  float flake = Flake(v_meshUv);
  shown *= step(gone, flake);
  float fresh = step(flake, gone + 0.08) * u_keep;
  face = mix(face, vec4(0.98, 0.96, 0.92, 1.0) * face.a, fresh);
  gl_FragColor = face * u_color * shown;
}
)";

// [Swatches] in the image's pixels, so both rows of one width put their swatches alike.

const char* const kSwatchVertex = R"(
attribute vec3 a_position;
attribute vec2 a_uv;
uniform mat4 u_matrix;
varying vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// Each slot gets a cell of equal width with a disc in its middle: an image 400 wide with 4 slots
// has cells of 100, a radius of 30 and the second centre at 150. A colour with any component above
// 1 marks an empty slot, drawn as a faint ring without glow. The loop runs to a constant 8, as
// GLSL ES 1.00 may demand, and the test inside drops the unused slots. Dividing the glow by at
// least 1 averages overlapping glows but lets a single one fade out.
const char* const kSwatchFragment = R"(
uniform vec4 u_colours[8];
uniform float u_slots;
uniform vec4 u_size;  // xy: the image's width and height
uniform float u_glow;
uniform vec4 u_tint;
varying vec2 v_uv;
void main() {
  vec2 q = v_uv * u_size.xy;
  float cellWidth = u_size.x / u_slots;
  float radius = 0.3 * cellWidth;
  vec4 row = vec4(0.0);
  vec4 glow = vec4(0.0);
  for (int i = 0; i < 8; ++i) {
    if (float(i) < u_slots) {
      vec4 colour = u_colours[i];
      float filled = step(max(max(colour.r, colour.g), max(colour.b, colour.a)), 1.0);
      float d = length(q - vec2((float(i) + 0.5) * cellWidth, 0.5 * u_size.y));
      glow += vec4(colour.rgb, 1.0) * filled * (1.0 - smoothstep(radius * 0.5, radius * 4.0, d));
      float disc = 1.0 - smoothstep(radius - 1.0, radius + 1.0, d);
      float rim = smoothstep(radius - 5.0, radius - 3.0, d) * 0.2;
      vec4 swatch = vec4(colour.rgb * (1.0 - rim), 1.0) * disc;
      float ring = 1.0 - smoothstep(1.5, 3.0, abs(d - radius * 0.85));
      row += mix(vec4(0.55, 0.5, 0.6, 1.0) * 0.6 * ring, swatch, filled);
    }
  }
  glow /= max(glow.a, 1.0);
  gl_FragColor = mix(row, glow, u_glow) * u_tint;
}
)";

}  // namespace

// Tries once, whatever the result, so a failed build is not repeated each frame. Later calls
// ignore their arguments, and the texture units of the first call stay in force.
bool EffectPrograms::Ready(GlDevice& device, int mainTexUnit, int keyTexUnit) {
  if (!tried_) {
    tried_ = true;
    // The fallback text matters because the result is read from problem_ alone; a failure without
    // a message would otherwise count as success.
    if (!Build(device, mainTexUnit, keyTexUnit) && problem_.empty())
      problem_ = "the page effects' shaders were refused";
  }
  return problem_.empty();
}

// [Uniforms] of each program, looked up once it is built

constexpr UniformSlot<KeyedProgram> kKeyedUniforms[] = {
    {&KeyedProgram::mvp, "u_mvp"},
    {&KeyedProgram::depth, "u_depth"},
    {&KeyedProgram::uvTransform, "u_uvTransform"},
    {&KeyedProgram::keyTransform, "u_maskTransform"},
    {&KeyedProgram::colours, "u_colours"},
    {&KeyedProgram::keep, "u_keep"},
    {&KeyedProgram::crumble, "u_crumble"},
    {&KeyedProgram::color, "u_color"}};
constexpr UniformSlot<SwatchProgram> kSwatchUniforms[] = {
    {&SwatchProgram::matrix, "u_matrix"}, {&SwatchProgram::colours, "u_colours"},
    {&SwatchProgram::slots, "u_slots"},   {&SwatchProgram::size, "u_size"},
    {&SwatchProgram::glow, "u_glow"},     {&SwatchProgram::tint, "u_tint"}};

bool EffectPrograms::Build(GlDevice& device, int mainTexUnit, int keyTexUnit) {
  std::string& error = problem_;
  // In this shader u_keep at 1 shows the areas whose key matches a listed colour, and at 0 the
  // rest. u_crumble moves the threshold from -0.08 at 0 to 1.07 at 1, past both ends of the flake
  // values, so the piece starts whole and ends gone. With u_keep at 1, flakes within 0.08 above
  // the threshold turn pale just before they go.
  if (!BuildWithUniforms(device, keyed, "keyed", kMeshVertexShader, kKeyedFragment, kKeyedUniforms,
                         error))
    return false;
  // glUniform calls act on the program in use, so it is bound first. The program keeps its sampler
  // units, so setting them once is enough; the swatch shader samples no texture.
  device.UseProgram(keyed.program.id());
  device.gl.Uniform1i(keyed.program.Uniform("u_mainTex"), mainTexUnit);
  device.gl.Uniform1i(keyed.program.Uniform("u_maskTex"), keyTexUnit);

  return BuildWithUniforms(device, swatches, "swatches", kSwatchVertex, kSwatchFragment,
                           kSwatchUniforms, error);
}

}  // namespace platform::gles
