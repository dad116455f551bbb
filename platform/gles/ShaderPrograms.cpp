#include "platform/gles/ShaderPrograms.h"

namespace platform::gles {

namespace {

// [Mesh programs]

const char* const kMeshVertex = R"(
attribute vec3 a_position;
attribute vec2 a_uv;
uniform mat4 u_mvp;
uniform vec4 u_uvTransform;
varying vec2 v_uv;
varying vec2 v_maskUv;
void main() {
  v_maskUv = a_uv;
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// The page's picture and mask; a back face (only a turning picture shows one) is the
// picture's outline in the back colour, a little darker towards the edge that lifts first, so
// it reads as paper. A shadow is a page drawn with a blurred mask as its picture, no mask.
const char* const kMeshFragment = R"(
uniform sampler2D u_mainTex;
uniform sampler2D u_maskTex;
uniform vec4 u_maskChannel;
uniform vec4 u_color;
uniform vec4 u_backColor;
varying vec2 v_uv;
varying vec2 v_maskUv;
void main() {
  vec4 face = texture2D(u_mainTex, v_uv);
  if (!gl_FrontFacing) {
    float shade = 0.86 + 0.14 * v_uv.y;
    face = vec4(u_backColor.rgb * shade, u_backColor.a) * face.a;
  }
  float mask = dot(texture2D(u_maskTex, v_maskUv), u_maskChannel);
  gl_FragColor = face * u_color * mask;
}
)";

// [Batch programs]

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
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_param;
void main() {
  vec4 texel = texture2D(u_mainTex, v_uv);
  if (v_param.x > 0.0) {
    texel = vec4(smoothstep(v_param.y - v_param.x, v_param.y + v_param.x, texel.a));
  }
  gl_FragColor = texel * v_color;
}
)";

}  // namespace

bool ShaderPrograms::Build(GlDevice& device, std::string& error) {
  if (!mesh.program.Build(device, "mesh", kMeshVertex, kMeshFragment, error)) return false;
  mesh.mvp = mesh.program.Uniform("u_mvp");
  mesh.uvTransform = mesh.program.Uniform("u_uvTransform");
  mesh.color = mesh.program.Uniform("u_color");
  mesh.backColor = mesh.program.Uniform("u_backColor");
  mesh.maskChannel = mesh.program.Uniform("u_maskChannel");
  device.UseProgram(mesh.program.id());
  device.gl.Uniform1i(mesh.program.Uniform("u_mainTex"), kMainTexUnit);
  device.gl.Uniform1i(mesh.program.Uniform("u_maskTex"), kMaskTexUnit);

  if (!batch.program.Build(device, "batch", kBatchVertex, kBatchFragment, error)) return false;
  batch.matrix = batch.program.Uniform("u_matrix");
  device.UseProgram(batch.program.id());
  device.gl.Uniform1i(batch.program.Uniform("u_mainTex"), kMainTexUnit);
  return true;
}

}  // namespace platform::gles
