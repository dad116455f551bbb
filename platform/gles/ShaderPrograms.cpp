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

const char* const kPageFragment = R"(
uniform sampler2D u_mainTex;
uniform sampler2D u_maskTex;
uniform vec4 u_maskChannel;
uniform vec4 u_color;
varying vec2 v_uv;
varying vec2 v_maskUv;
void main() {
  float mask = dot(texture2D(u_maskTex, v_maskUv), u_maskChannel);
  gl_FragColor = texture2D(u_mainTex, v_uv) * u_color * mask;
}
)";

// The back is the picture's own outline in the back colour, a little darker towards the edge
// that lifts first, so a turning picture reads as paper.
const char* const kStickerFragment = R"(
uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform vec4 u_backColor;
varying vec2 v_uv;
void main() {
  vec4 front = texture2D(u_mainTex, v_uv);
  vec4 face = front;
  if (!gl_FrontFacing) {
    float shade = 0.86 + 0.14 * v_uv.y;
    face = vec4(u_backColor.rgb * shade, u_backColor.a) * front.a;
  }
  gl_FragColor = face * u_color;
}
)";

const char* const kShadowFragment = R"(
uniform sampler2D u_mainTex;
uniform vec4 u_color;
varying vec2 v_uv;
void main() {
  gl_FragColor = u_color * texture2D(u_mainTex, v_uv).a;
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

const char* const kQuadFragment = R"(
uniform sampler2D u_mainTex;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_mainTex, v_uv) * v_color;
}
)";

// The glyph atlas holds distances to the outline; a_param is (half the edge's softness,
// the edge's distance value), both in atlas units, so any size is crisp and bold is a shift.
const char* const kTextFragment = R"(
uniform sampler2D u_mainTex;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_param;
void main() {
  float distance = texture2D(u_mainTex, v_uv).a;
  gl_FragColor = v_color * smoothstep(v_param.y - v_param.x, v_param.y + v_param.x, distance);
}
)";

}  // namespace

bool ShaderPrograms::Build(GlDevice& device, std::string& error) {
  return BuildMesh(device, page, "page", kPageFragment, error) &&
         BuildMesh(device, sticker, "sticker", kStickerFragment, error) &&
         BuildMesh(device, shadow, "shadow", kShadowFragment, error) &&
         BuildBatch(device, quad, "quad", kQuadFragment, error) &&
         BuildBatch(device, text, "text", kTextFragment, error);
}

bool ShaderPrograms::BuildMesh(GlDevice& device, MeshProgram& out, const char* name,
                               const char* fragment, std::string& error) {
  if (!out.program.Build(device, name, kMeshVertex, fragment, error)) return false;
  out.mvp = out.program.Uniform("u_mvp");
  out.uvTransform = out.program.Uniform("u_uvTransform");
  out.color = out.program.Uniform("u_color");
  out.backColor = out.program.Uniform("u_backColor");
  out.maskChannel = out.program.Uniform("u_maskChannel");
  device.UseProgram(out.program.id());
  device.gl.Uniform1i(out.program.Uniform("u_mainTex"), kMainTexUnit);
  device.gl.Uniform1i(out.program.Uniform("u_maskTex"), kMaskTexUnit);
  return true;
}

bool ShaderPrograms::BuildBatch(GlDevice& device, BatchProgram& out, const char* name,
                                const char* fragment, std::string& error) {
  if (!out.program.Build(device, name, kBatchVertex, fragment, error)) return false;
  out.matrix = out.program.Uniform("u_matrix");
  device.UseProgram(out.program.id());
  device.gl.Uniform1i(out.program.Uniform("u_mainTex"), kMainTexUnit);
  return true;
}

}  // namespace platform::gles
