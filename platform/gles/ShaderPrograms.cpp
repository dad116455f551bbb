#include "platform/gles/ShaderPrograms.h"

namespace platform::gles {

namespace {

// [World programs] a_position.w is the depth in the painter's order.

const char* const kWorldVertex = R"(
attribute vec4 a_position;
attribute vec2 a_uv;
attribute vec2 a_param;
attribute vec4 a_color;
attribute vec4 a_back;
uniform mat4 u_viewProjection;
varying vec2 v_uv;
varying vec2 v_maskUv;
varying vec4 v_color;
varying vec4 v_back;
void main() {
  v_uv = a_uv;
  v_maskUv = a_param;
  v_color = a_color;
  v_back = a_back;
  vec4 clip = u_viewProjection * vec4(a_position.xyz, 1.0);
  clip.z = a_position.w * clip.w;
  gl_Position = clip;
}
)";

// Untinted: a tinted opaque part is drawn blended (WorldPass).
const char* const kOpaqueFragment = R"(
uniform sampler2D u_mainTex;
varying vec2 v_uv;
void main() {
  gl_FragColor = texture2D(u_mainTex, v_uv);
}
)";

// The page's picture and mask; a back face (only a turning picture shows one) is the
// picture's outline in the back colour, which the vertices shade a little darker towards the
// edge that lifts first, so it reads as paper. A shadow is a blurred mask as the picture.
const char* const kBlendedFragment = R"(
uniform sampler2D u_mainTex;
uniform sampler2D u_maskTex;
varying vec2 v_uv;
varying vec2 v_maskUv;
varying vec4 v_color;
varying vec4 v_back;
void main() {
  vec4 face = texture2D(u_mainTex, v_uv);
  if (!gl_FrontFacing) face = v_back * face.a;
  gl_FragColor = face * v_color * texture2D(u_maskTex, v_maskUv).a;
}
)";

// The same with no mask: pictures, shadows, sprites.
const char* const kPlainFragment = R"(
uniform sampler2D u_mainTex;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_back;
void main() {
  vec4 face = texture2D(u_mainTex, v_uv);
  if (!gl_FrontFacing) face = v_back * face.a;
  gl_FragColor = face * v_color;
}
)";

// [Mesh program]

const char* const kMeshFragment = R"(
uniform sampler2D u_mainTex;
uniform sampler2D u_maskTex;
uniform vec4 u_color;
uniform vec4 u_backColor;
uniform float u_shine;
varying vec2 v_uv;
varying vec2 v_maskUv;
varying vec2 v_meshUv;
void main() {
  vec4 face = texture2D(u_mainTex, v_uv);
  if (!gl_FrontFacing) {
    float shade = 0.86 + 0.14 * v_uv.y;
    face = vec4(u_backColor.rgb * shade, u_backColor.a) * face.a;
  }
  gl_FragColor = face * u_color * texture2D(u_maskTex, v_maskUv).a;
  // "_hasShine": a glossy streak across the front.
  float streak = 1.0 - smoothstep(0.0, 0.14, abs(v_meshUv.x - 0.6 * v_meshUv.y - 0.2));
  if (gl_FrontFacing) gl_FragColor.rgb += u_shine * 0.5 * streak * gl_FragColor.a;
}
)";

// [Batch program]

const char* const kBatchVertex = R"(
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec2 a_param;
uniform mat4 u_matrix;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_param;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_param = a_param;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// A quad's texture tinted by its colour; a glyph (a_param.x > 0) holds distances to its
// outline instead, and a_param is (half the edge's softness, the edge's distance value), both
// in atlas units, so text is crisp at any size and bold is a shift of the edge.
const char* const kBatchFragment = R"(
uniform sampler2D u_mainTex;
uniform float u_alphaCut;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_param;
void main() {
  vec4 texel = texture2D(u_mainTex, v_uv);
  if (v_param.x > 0.0) {
    texel = vec4(smoothstep(v_param.y - v_param.x, v_param.y + v_param.x, texel.a));
  }
  gl_FragColor = texel * v_color;
  // A UI mask writes the stencil only where it shows.
  if (gl_FragColor.a <= u_alphaCut) discard;
}
)";

// Points the program's samplers at their texture units.
void BindSamplers(GlDevice& device, const GlProgram& program) {
  device.UseProgram(program.id());
  device.gl.Uniform1i(program.Uniform("u_mainTex"), ShaderPrograms::kMainTexUnit);
  GLint mask = program.Uniform("u_maskTex");
  if (mask >= 0) device.gl.Uniform1i(mask, ShaderPrograms::kMaskTexUnit);
}

// [Uniforms] of each program, looked up once it is built

constexpr UniformSlot<WorldProgram> kWorldUniforms[] = {
    {&WorldProgram::viewProjection, "u_viewProjection"}};
constexpr UniformSlot<MeshProgram> kMeshUniforms[] = {
    {&MeshProgram::mvp, "u_mvp"},
    {&MeshProgram::depth, "u_depth"},
    {&MeshProgram::uvTransform, "u_uvTransform"},
    {&MeshProgram::maskTransform, "u_maskTransform"},
    {&MeshProgram::color, "u_color"},
    {&MeshProgram::backColor, "u_backColor"},
    {&MeshProgram::shine, "u_shine"}};
constexpr UniformSlot<BatchProgram> kBatchUniforms[] = {{&BatchProgram::matrix, "u_matrix"},
                                                        {&BatchProgram::alphaCut, "u_alphaCut"}};

bool BuildWorld(GlDevice& device, const char* name, const char* fragment, WorldProgram& out,
                std::string& error) {
  if (!BuildWithUniforms(device, out, name, kWorldVertex, fragment, kWorldUniforms, error))
    return false;
  BindSamplers(device, out.program);
  return true;
}

}  // namespace

// [Mesh program, vertex] shared with the keyed program.

const char* const kMeshVertexShader = R"(
attribute vec3 a_position;
attribute vec2 a_uv;
uniform mat4 u_mvp;
uniform float u_depth;
uniform vec4 u_uvTransform;
uniform vec4 u_maskTransform;
varying vec2 v_uv;
varying vec2 v_maskUv;
varying vec2 v_meshUv;
void main() {
  v_maskUv = a_uv * u_maskTransform.xy + u_maskTransform.zw;
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
  v_meshUv = a_uv;
  vec4 clip = u_mvp * vec4(a_position, 1.0);
  clip.z = u_depth * clip.w;
  gl_Position = clip;
}
)";

bool ShaderPrograms::Build(GlDevice& device, std::string& error) {
  if (!BuildWorld(device, "opaque", kOpaqueFragment, opaque, error)) return false;
  if (!BuildWorld(device, "blended", kBlendedFragment, blended, error)) return false;
  if (!BuildWorld(device, "plain", kPlainFragment, plain, error)) return false;

  if (!BuildWithUniforms(device, mesh, "mesh", kMeshVertexShader, kMeshFragment, kMeshUniforms,
                         error))
    return false;
  BindSamplers(device, mesh.program);

  if (!BuildWithUniforms(device, batch, "batch", kBatchVertex, kBatchFragment, kBatchUniforms,
                         error))
    return false;
  BindSamplers(device, batch.program);
  device.gl.Uniform1f(batch.alphaCut, BatchProgram::kNoCut);
  return true;
}

}  // namespace platform::gles
