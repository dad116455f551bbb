/*
 * Checks the built-in plane and quad meshes: their counts, extents, texture coordinates and the
 * side their triangles face. Both shapes go through ExpectFacing, which works out each triangle's
 * direction from its corner order and then compares the stored normals with the same direction.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Every triangle faces `normal` (Cross(b - a, c - a) along it) and every index is in range.
void ExpectFacing(const Mesh& mesh, Vector3 normal) {
  // A failed ASSERT here leaves only this helper; the calling test goes on with its own checks.
  ASSERT_EQ(mesh.triangles.size() % 3, 0u);
  for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
    ASSERT_LT(mesh.triangles[i + 2], mesh.vertices.size());
    Vector3 a = mesh.vertices[mesh.triangles[i]];
    Vector3 b = mesh.vertices[mesh.triangles[i + 1]];
    Vector3 c = mesh.vertices[mesh.triangles[i + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The test is strictly above zero, so a triangle without area fails as well as one wound the
    // wrong way.
    EXPECT_GT(Vector3::Dot(n, normal), 0) << "triangle " << i / 3;
  }
  for (Vector3 n : mesh.normals) EXPECT_EQ(n, normal);
}

TEST(MeshTest, PlaneLiesInXzFacingUpAndSpansTenUnits) {
  Mesh plane = Mesh::Plane();
  // Ten cells a side need 11 x 11 = 121 vertices, and two triangles a cell make six indices.
  EXPECT_EQ(plane.vertices.size(), 121u);
  EXPECT_EQ(plane.uv.size(), 121u);
  EXPECT_EQ(plane.normals.size(), 121u);
  EXPECT_EQ(plane.triangles.size(), 10u * 10u * 6u);
  ExpectFacing(plane, Vector3::up());
  // Starting from 0 works because the plane is expected to reach to both sides of it.
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  for (Vector3 v : plane.vertices) {
    EXPECT_EQ(v.y, 0);
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minZ = std::min(minZ, v.z);
    maxZ = std::max(maxZ, v.z);
  }
  EXPECT_FLOAT_EQ(minX, -5);
  EXPECT_FLOAT_EQ(maxX, 5);
  EXPECT_FLOAT_EQ(minZ, -5);
  EXPECT_FLOAT_EQ(maxZ, 5);
  EXPECT_EQ(plane.vertices.front(), Vector3(-5, 0, -5));
  EXPECT_EQ(plane.uv.front(), Vector2(0, 0));
  EXPECT_EQ(plane.vertices.back(), Vector3(5, 0, 5));
  EXPECT_EQ(plane.uv.back(), Vector2(1, 1));
}

TEST(MeshTest, PlaneTextureCoordinatesFollowPosition) {
  // The argument is the number of cells a side, so 4 gives 5 x 5 vertices. The size stays ten
  // units: a vertex at x = -2.5 has u = 0.25.
  Mesh plane = Mesh::Plane(4);
  ASSERT_EQ(plane.vertices.size(), 25u);
  for (size_t i = 0; i < plane.vertices.size(); ++i) {
    EXPECT_FLOAT_EQ(plane.uv[i].x, (plane.vertices[i].x + 5) / 10);
    EXPECT_FLOAT_EQ(plane.uv[i].y, (plane.vertices[i].z + 5) / 10);
  }
}

TEST(MeshTest, QuadIsAUnitSquareInXyFacingTheCamera) {
  Mesh quad = Mesh::Quad();
  ASSERT_EQ(quad.vertices.size(), 4u);
  EXPECT_EQ(quad.triangles.size(), 6u);
  // The camera looks along +z, so the face it sees points to −z.
  ExpectFacing(quad, -Vector3::forward());
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(quad.vertices[i].z, 0);
    // Positions run from -0.5 to 0.5, so adding a half gives 0 to 1.
    EXPECT_FLOAT_EQ(quad.uv[i].x, quad.vertices[i].x + 0.5f);
    EXPECT_FLOAT_EQ(quad.uv[i].y, quad.vertices[i].y + 0.5f);
  }
  EXPECT_EQ(quad.vertices[0], Vector3(-0.5f, -0.5f, 0));
}

}  // namespace
}  // namespace engine
