// A renderer of a deformable mesh: the page-rip mesh and the stickers drawn through one. The
// deformation is the shader's (its "_AlphaChange" and "_alpha" inputs); there are no bones.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public ComponentOf<SkinnedMeshRenderer, Renderer> {
 public:
  RendererKind kind() const override { return RendererKind::SkinnedMesh; }
  MeshPtr sharedMesh;
};

}  // namespace engine
