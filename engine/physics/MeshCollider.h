// A triangle mesh in the object's local space that reports the texture coordinate of a hit:
// the magazine pages (a flat page mesh) carry one, so the colour-pick page can read its key
// texture under the finger. Hit from either side. Clones share the mesh data.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

class MeshCollider : public ComponentOf<MeshCollider, Collider> {
 public:
  // Three indices into `positions` per triangle; `uvs` holds one texture coordinate per
  // position, or is empty (every hit then reads (0, 0)). Bad data is logged with this object's
  // name and refused: the collider keeps the mesh it had and false is returned.
  bool SetMesh(std::vector<Vector3> positions, std::vector<Vector2> uvs,
               std::vector<int> triangles);
  // The triangles and uvs of a renderer's mesh (its normals are not needed).
  bool SetMesh(const Mesh& mesh);
  // A flat four-cornered page: its corners in order around the edge, each with its uv.
  bool SetQuad(const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs);

  int triangleCount() const;

 protected:
  bool RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance,
                    LocalHit& hit) const override;

 private:
  struct Shape {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    Vector3 boundsMin;
    Vector3 boundsMax;
  };

  std::shared_ptr<const Shape> shape_;
};

}  // namespace engine
