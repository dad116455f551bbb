// A renderer that draws a mesh: the magazine pages and the stickers.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
 public:
  RendererKind kind() const override { return RendererKind::Mesh; }
  MeshPtr mesh;  // shared by the clones of a template
};

}  // namespace engine
