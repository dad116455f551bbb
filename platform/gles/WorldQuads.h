// The quads of the world for one frame, placed by the world pass in world space, each with
// its depth in the painter's order: the opaque ones, drawn first and unblended, grouped by
// texture and nearest first, so that what they cover is rejected by the depth test before it
// is shaded; then the blended ones, farthest first, tested against that depth but not
// writing it. Each run of quads that share their textures is one draw call. A mesh that is
// not a quad takes its place among the blended quads and is drawn by the caller's callback.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "platform/gles/QuadIndices.h"
#include "platform/gles/ShaderPrograms.h"

namespace platform::gles {

struct WorldVertex {
  float x, y, z;
  float depth;  // -1 (nearest) to 1, from the painter's order
  float u, v;
  float maskU, maskV;
  float color[4];  // premultiplied tint
  float back[4];   // premultiplied colour of the back face
};

// Corners in order: bottom-left, bottom-right, top-left, top-right of the quad's front face.
struct WorldQuad {
  GLuint main = 0;
  GLuint mask = 0;  // an alpha texture; 0: none
  WorldVertex corners[4];
  uint32_t sequence = 0;  // the order it was added in
};

class WorldQuads {
 public:
  WorldQuads(GlDevice& device, ShaderPrograms& programs, const QuadIndices& indices);
  WorldQuads(const WorldQuads&) = delete;
  WorldQuads& operator=(const WorldQuads&) = delete;
  ~WorldQuads();

  void Begin(const engine::Matrix4x4& viewProjection);
  // Opaque quads in any order of depth (nearest first draws fastest); blended ones and meshes
  // nearest first, as the world pass walks the painter's order backwards.
  void AddOpaque(const WorldQuad& quad);
  void AddBlended(const WorldQuad& quad);
  void AddMesh(int token);
  // Draws everything added; `drawMesh(token)` draws a mesh in its place, with the blended
  // state set (depth test, no depth writes, blending).
  template <class DrawMesh>
  void Draw(DrawMesh&& drawMesh);

  int quads() const { return static_cast<int>(opaque_.size() + blendedQuads_); }

 private:
  struct Blended {
    int mesh;  // the caller's token, or -1 for a quad
    WorldQuad quad;
  };

  void Upload();
  void DrawOpaque();
  // Binds `program` and points the attributes at the frame's vertices.
  void Use(const WorldProgram& program, bool withMask);
  // Draws `count` quads from `first` with these textures.
  void DrawRun(int first, int count, GLuint main, GLuint mask);

  GlDevice& device_;
  ShaderPrograms& programs_;
  const QuadIndices& indices_;
  GLuint buffer_ = 0;
  size_t bufferQuads_ = 0;  // the vertex buffer's size
  engine::Matrix4x4 viewProjection_;
  std::vector<WorldQuad> opaque_;  // capacities kept from frame to frame
  std::vector<Blended> blended_;
  size_t blendedQuads_ = 0;
  std::vector<WorldVertex> vertices_;  // in drawing order
};

template <class DrawMesh>
void WorldQuads::Draw(DrawMesh&& drawMesh) {
  Upload();
  DrawOpaque();
  device_.SetDepth(DepthMode::Test);
  device_.SetBlending(true);
  // Farthest first: runs of quads with the same textures, broken by meshes.
  int next = static_cast<int>(opaque_.size());
  int runFirst = next, runCount = 0;
  GLuint runMain = 0, runMask = 0;
  const WorldProgram* bound = nullptr;
  auto flush = [&] {
    if (runCount == 0) return;
    const WorldProgram* program = runMask ? &programs_.blended : &programs_.plain;
    if (bound != program) Use(*program, true);
    bound = program;
    DrawRun(runFirst, runCount, runMain, runMask);
    runCount = 0;
  };
  for (auto it = blended_.rbegin(); it != blended_.rend(); ++it) {
    if (it->mesh >= 0) {
      flush();
      drawMesh(it->mesh);
      bound = nullptr;
      continue;
    }
    if (runCount > 0 && (it->quad.main != runMain || it->quad.mask != runMask)) flush();
    if (runCount == 0) {
      runFirst = next;
      runMain = it->quad.main;
      runMask = it->quad.mask;
    }
    ++runCount;
    ++next;
  }
  flush();
}

}  // namespace platform::gles
