// How the world pass cuts a quad: where a texture is opaque at each mip level, which meshes
// are flat quads, and which parts an opaque part in front hides.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gles/MeshQuad.h"
#include "platform/gles/OpaqueArea.h"
#include "platform/gles/ScreenOccluders.h"

namespace platform::gles {
namespace {

using engine::Vector2;
using engine::Vector3;

// [OpaqueArea] one coverage byte a texel, rows from the bottom

std::vector<uint8_t> Coverage(int width, int height, int left, int bottom, int right, int top) {
  std::vector<uint8_t> texels(static_cast<size_t>(width * height), 0);
  for (int y = bottom; y < height - top; ++y)
    for (int x = left; x < width - right; ++x) texels[static_cast<size_t>(y * width + x)] = 255;
  return texels;
}

TEST(OpaqueAreaTest, AnOpaqueBlockLessOneTexelAllRoundIsTheMiddle) {
  struct Case {
    int left, bottom, right, top;  // transparent texels on each side of a 16 x 8 level
    UvRect expected;
  };
  const Case cases[] = {
      {2, 1, 3, 2, {3 / 16.0f, 2 / 8.0f, 12 / 16.0f, 5 / 8.0f}},
      {0, 0, 0, 1, {0, 0, 1, 6 / 8.0f}},  // clamped at the texture's edge: no texel less there
      {0, 0, 0, 0, UvRect::Whole()},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> level = Coverage(16, 8, c.left, c.bottom, c.right, c.top);
    OpaqueArea area;
    area.Measure(level.data(), 16, 8, 1, 1);
    UvRect rect = area.UpTo(0);
    EXPECT_FLOAT_EQ(rect.u0, c.expected.u0) << c.left;
    EXPECT_FLOAT_EQ(rect.v0, c.expected.v0) << c.bottom;
    EXPECT_FLOAT_EQ(rect.u1, c.expected.u1) << c.right;
    EXPECT_FLOAT_EQ(rect.v1, c.expected.v1) << c.top;
  }
}

TEST(OpaqueAreaTest, ARoundedCornerCostsEachOfItsSidesALittle) {
  // A 20 x 20 disc of coverage: the middle is a square about it, not a strip along one side.
  std::vector<uint8_t> disc(400, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      float dx = static_cast<float>(x) - 9.5f, dy = static_cast<float>(y) - 9.5f;
      if (dx * dx + dy * dy <= 100) disc[static_cast<size_t>(y * 20 + x)] = 255;
    }
  OpaqueArea area;
  area.Measure(disc.data(), 20, 20, 1, 1);
  UvRect rect = area.UpTo(0);
  ASSERT_FALSE(rect.empty());
  EXPECT_NEAR(rect.u1 - rect.u0, rect.v1 - rect.v0, 0.11f);
  EXPECT_GT(rect.u1 - rect.u0, 0.45f);
}

TEST(OpaqueAreaTest, ASampleReadingPastTheLevelsLookedAtKnowsNothingOpaque) {
  std::vector<uint8_t> fine = Coverage(8, 8, 1, 1, 1, 1);
  std::vector<uint8_t> coarse = Coverage(4, 4, 1, 1, 1, 1);
  OpaqueArea twoOfTwo, twoOfFour;
  twoOfTwo.Measure(fine.data(), 8, 8, 1, 2);
  twoOfTwo.Measure(coarse.data(), 4, 4, 1, 2);
  twoOfFour.Measure(fine.data(), 8, 8, 1, 4);
  twoOfFour.Measure(coarse.data(), 4, 4, 1, 4);
  // Level 1 is a quarter narrower on each side than level 0 allows.
  EXPECT_FLOAT_EQ(twoOfTwo.UpTo(0).u0, 2 / 8.0f);
  EXPECT_FLOAT_EQ(twoOfTwo.UpTo(1).u0, 2 / 4.0f);
  EXPECT_TRUE(twoOfTwo.UpTo(1).empty());  // 1 x 1 texel less one all round: nothing
  EXPECT_TRUE(twoOfTwo.UpTo(6).empty());
  EXPECT_TRUE(twoOfFour.UpTo(2).empty());  // level 2 was never looked at
  EXPECT_TRUE(OpaqueArea().UpTo(0).empty());
  EXPECT_FALSE(OpaqueArea::Everywhere().UpTo(20).empty());
}

// [MeshQuad]

TEST(MeshQuadTest, TheQuadAndAOneSquarePlaneAreQuadsWithTheirCornersByTextureCoordinate) {
  auto quad = MeshQuad::Of(engine::Mesh::Quad());
  ASSERT_TRUE(quad);
  EXPECT_EQ(quad->corners[0], (Vector3{-0.5f, -0.5f, 0}));
  EXPECT_EQ(quad->corners[3], (Vector3{0.5f, 0.5f, 0}));
  EXPECT_LT(quad->normal.z, 0);  // faces the camera, along -z

  engine::Mesh plane = engine::Mesh::Plane(1);
  for (Vector2& uv : plane.uv) uv = {1 - uv.x, 1 - uv.y};
  auto card = MeshQuad::Of(plane);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->corners[0], (Vector3{5, 0, 5}));  // uv (0, 0) after the flip
  EXPECT_GT(card->normal.y, 0);
}

TEST(MeshQuadTest, AnythingElseIsDrawnAsAMesh) {
  engine::Mesh skewed = engine::Mesh::Quad();
  skewed.vertices[3].x += 0.3f;
  engine::Mesh spread = engine::Mesh::Quad();
  spread.uv[3] = {0.5f, 1};  // a texture coordinate off the corners
  engine::Mesh doubled = engine::Mesh::Quad();
  doubled.triangles = {0, 3, 1, 0, 3, 1};
  for (const engine::Mesh& mesh : {engine::Mesh::Plane(2), skewed, spread, doubled})
    EXPECT_FALSE(MeshQuad::Of(mesh));
}

// [ScreenOccluders]

ScreenQuad Square(float x, float y, float side, bool clockwise = false) {
  ScreenQuad q;
  q.visible = true;
  q.corners[0] = {x, y};
  q.corners[1] = clockwise ? Vector2{x, y + side} : Vector2{x + side, y};
  q.corners[2] = {x + side, y + side};
  q.corners[3] = clockwise ? Vector2{x + side, y} : Vector2{x, y + side};
  return q;
}

TEST(ScreenOccludersTest, OnlyAPartWhollyInsideOneOccluderIsHidden) {
  ScreenOccluders occluders;
  occluders.Add(Square(0, 0, 100));
  occluders.Add(Square(100, 0, 100, true));  // either way round
  EXPECT_TRUE(occluders.Hide(Square(10, 10, 20)));
  EXPECT_TRUE(occluders.Hide(Square(150, 50, 20)));
  EXPECT_FALSE(occluders.Hide(Square(90, 10, 20)));       // across both: each sees a corner outside
  EXPECT_FALSE(occluders.Hide(Square(99.5f, 10, 0.2f)));  // within the margin of an edge
  EXPECT_FALSE(occluders.Hide(Square(300, 10, 20)));
  ScreenQuad behind = Square(10, 10, 20);
  behind.visible = false;
  EXPECT_FALSE(occluders.Hide(behind));
}

}  // namespace
}  // namespace platform::gles
