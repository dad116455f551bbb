// Mesh colliders report the texture coordinate under the hit, wherever the page has been
// turned, scaled or moved, and refuse mesh data that does not fit together.

#include "engine/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// A 10 × 10 page lying in x–z, its normal on +y; u runs with x, v with z.
const std::array<Vector3, 4> kPageCorners = {Vector3{-5, 0, -5}, Vector3{5, 0, -5},
                                             Vector3{5, 0, 5}, Vector3{-5, 0, 5}};
// Paired by index with kPageCorners, which makes u = (x + 5) / 10 and v = (z + 5) / 10 at any
// point of the page; the expectations below rely on this.
const std::array<Vector2, 4> kPageUvs = {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1},
                                         Vector2{0, 1}};

// Stood up to face the camera, then turned by `degrees` about the world z axis, as the
// magazine lays its pages.
Quaternion FacingCamera(float degrees = 0) {
  // The right-hand rotation applies first: -90 about x takes the page's +y normal to -z, towards
  // the rays that start at z = -10, and its +z edge to world up. Swapping the factors would turn
  // the flat page about z before standing it up, which is a different pose.
  return Quaternion::Euler(0, 0, degrees) * Quaternion::Euler(-90, 0, 0);
}

MeshCollider* MakePage(const std::string& name, Vector3 position, Quaternion rotation,
                       Vector3 scale, const std::array<Vector2, 4>& uvs = kPageUvs) {
  GameObject* page = GameObject::Create(name);
  page->transform()->SetPosition(position);
  page->transform()->SetRotation(rotation);
  page->transform()->SetLocalScale(scale);
  auto* collider = page->AddComponent<MeshCollider>();
  // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
  // that returns one.
  EXPECT_TRUE(collider->SetQuad(kPageCorners, uvs));
  return collider;
}

// One placement of the page; `what` only labels the trace of a failing case.
struct PageCase {
  const char* what;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

TEST(MeshColliderTest, TheTextureCoordinateFollowsATurnedPage) {
  const PageCase cases[] = {
      {"facing the camera", {0, -1, 0}, FacingCamera(), {1, 1, 1}},
      {"in the stack, turned about z", {-8, -1, 0.1f}, FacingCamera(3.7f), {0.5f, 1, 0.7f}},
      {"tilted and upside down", {2, 3, 4}, Quaternion::Euler(-60, 25, 170), {1.3f, 1, 0.6f}},
      {"seen from its back", {0, 0, 2}, Quaternion::Euler(90, 0, 0), {1, 1, 1}},
  };
  // Local points on the page and the uv they carry.
  const Vector3 points[] = {{0, 0, 0}, {-4, 0, -3}, {4.5f, 0, 1}, {-1, 0, 4.9f}};
  for (const PageCase& c : cases) {
    // A new engine for each case leaves exactly one page to hit, so pages of earlier cases cannot
    // get in the way.
    Engine engine;
    MeshCollider* page = MakePage("Page", c.position, c.rotation, c.scale);
    for (Vector3 local : points) {
      SCOPED_TRACE(::testing::Message()
                   << c.what << ", local (" << local.x << ", " << local.z << ")");
      Vector3 origin{0.3f, 0.2f, -10};
      // Aiming at the world position of a local point means the expected uv needs only the local
      // coordinates, however the page is placed. Local (-4, 0, -3) must read (0.1, 0.2) in each
      // case.
      Vector3 target = page->transform()->TransformPoint(local);
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(Ray(origin, target - origin), hit));
      EXPECT_EQ(hit.collider, page);
      EXPECT_NEAR(hit.textureCoord.x, (local.x + 5) / 10, 1e-4f);
      EXPECT_NEAR(hit.textureCoord.y, (local.z + 5) / 10, 1e-4f);
      // The direction passed in is not of unit length, yet the reported distance is expected in
      // world units.
      EXPECT_NEAR(hit.distance, (target - origin).Magnitude(), 1e-3f);
      // Holds for the page seen from its back too: there the rotation takes its own normal to +z,
      // away from the ray, so the reported normal has to be flipped towards the ray's origin.
      EXPECT_LT(Vector3::Dot(hit.normal, target - origin), 0);  // facing the ray
    }
  }
}

TEST(MeshColliderTest, TheRenderersPlaneMeshGivesTheSameCoordinates) {
  Engine engine;
  GameObject* page = GameObject::Create("Page");
  page->transform()->SetPosition({-8, -1, 0.05f});
  page->transform()->SetRotation(FacingCamera(-4.2f));
  page->transform()->SetLocalScale({0.9f, 1, 1.3f});
  auto* collider = page->AddComponent<MeshCollider>();
  ASSERT_TRUE(collider->SetMesh(Mesh::Plane(10)));
  // A grid of 10 by 10 cells with two triangles each. The uv formula below is the same as for the
  // quad, so this plane also spans -5 to 5 in local x and z.
  EXPECT_EQ(collider->triangleCount(), 200);
  const Vector3 points[] = {{0.3f, 0, 0.2f}, {-4.9f, 0, 4.1f}, {3.3f, 0, -2.7f}};
  for (Vector3 local : points) {
    Vector3 origin{-8, 0, -10};
    Vector3 target = page->transform()->TransformPoint(local);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(origin, target - origin), hit));
    EXPECT_NEAR(hit.textureCoord.x, (local.x + 5) / 10, 1e-4f) << local.x << ", " << local.z;
    EXPECT_NEAR(hit.textureCoord.y, (local.z + 5) / 10, 1e-4f) << local.x << ", " << local.z;
  }
}

TEST(MeshColliderTest, UvsTurnedOnThePageAreInterpolatedPerCorner) {
  Engine engine;
  // The texture turned a quarter: u runs with z, v against x.
  const std::array<Vector2, 4> turned = {Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1},
                                         Vector2{0, 0}};
  // With these corner uvs u falls from 1 to 0 as z rises, and v climbs from 0 to 1 as x rises.
  // Local (-4, 0, -3) has s = 0.1 and t = 0.2 and so reads (0.8, 0.1). A collider that worked the
  // uv out from the position, ignoring the corners, would pass the earlier tests and fail here.
  MeshCollider* page = MakePage("Page", {0, 0, 0}, FacingCamera(), {1, 1, 1}, turned);
  const Vector3 points[] = {{-4, 0, -3}, {4.5f, 0, 1}, {2, 0, -4}};  // both triangles
  for (Vector3 local : points) {
    Vector3 target = page->transform()->TransformPoint(local);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -10}, target - Vector3{0, 0, -10}), hit));
    float s = (local.x + 5) / 10;  // along the bottom edge
    float t = (local.z + 5) / 10;  // along the left edge
    EXPECT_NEAR(hit.textureCoord.x, 1 - t, 1e-4f) << local.x << ", " << local.z;
    EXPECT_NEAR(hit.textureCoord.y, s, 1e-4f) << local.x << ", " << local.z;
  }
}

TEST(MeshColliderTest, TheFrontPageOfAStackIsHit) {
  Engine engine;
  // The pages are created in the depth order 0.1, 0, 0.05, so neither the first nor the last one
  // created is the right answer for both casts.
  MakePage("Page 2", {0, -1, 0.1f}, FacingCamera(2), {1, 1, 1});
  MeshCollider* front = MakePage("Page 0", {0, -1, 0}, FacingCamera(-3), {1, 1, 1});
  MakePage("Page 1", {0, -1, 0.05f}, FacingCamera(1), {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({1, 0, -10}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, front);
  // With the front page off, the next nearest is the one at z = 0.05, which was created last.
  front->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Ray({1, 0, -10}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject()->name, "Page 1");
}

TEST(MeshColliderTest, ATriangleMeshReportsWhichTriangleWasHit) {
  Engine engine;
  GameObject* object = GameObject::Create("Strip");
  auto* mesh = object->AddComponent<MeshCollider>();
  // Two triangles side by side in the x–y plane, facing the camera.
  ASSERT_TRUE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}},
                            {{0, 0}, {0.5f, 0}, {0, 1}, {1, 0}, {1, 1}}, {0, 1, 2, 1, 3, 4}));
  EXPECT_EQ(mesh->triangleCount(), 2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0.2f, 0.2f, -5}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.triangleIndex, 0);
  // The point (0.2, 0.2) weighs the three corners 0.6, 0.2 and 0.2, so u = 0.2 × 0.5 = 0.1 and v =
  // 0.2 × 1 = 0.2.
  EXPECT_NEAR(hit.textureCoord.x, 0.1f, 1e-5f);
  EXPECT_NEAR(hit.textureCoord.y, 0.2f, 1e-5f);
  // The second triangle has the corners (1, 0), (2, 0) and (2, 1); at x = 1.9 it reaches up to y =
  // 0.9, so y = 0.5 is inside.
  ASSERT_TRUE(Physics::Raycast(Ray({1.9f, 0.5f, -5}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.triangleIndex, 1);
  // The first triangle ends where x + y = 1 and the second begins at x = 1, so (0.9, 0.9) lies in
  // the gap although it is inside the bounds of the whole mesh.
  EXPECT_FALSE(Physics::Raycast(Ray({0.9f, 0.9f, -5}, {0, 0, 1})));  // between them
}

TEST(MeshColliderTest, MeshDataThatDoesNotFitIsRefusedWithItsReason) {
  Engine engine;
  std::vector<std::string> errors;
  // Collects error lines only, so other log output cannot upset the count of three below.
  engine.log().SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  GameObject* object = GameObject::Create("Torn page");
  auto* mesh = object->AddComponent<MeshCollider>();
  // A valid page goes in first, so that the end of the test can show a refused mesh leaves the old
  // one in place.
  ASSERT_TRUE(mesh->SetQuad(kPageCorners, kPageUvs));

  // Each call breaks one rule: an index past the last position, an index count that leaves a
  // triangle incomplete, and a uv list that is neither empty nor as long as the positions.
  EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 3}));
  EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1}));
  EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0}}, {0, 1, 2}));
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "MeshCollider on 'Torn page': triangle index 3 is outside the 3 positions");
  EXPECT_EQ(errors[1], "MeshCollider on 'Torn page': 2 triangle indices is not a multiple of 3");
  EXPECT_EQ(errors[2], "MeshCollider on 'Torn page': 1 uvs for 3 positions");
  // The page it had is kept.
  EXPECT_EQ(mesh->triangleCount(), 2);
  // The page is not rotated here and lies flat in x–z, so the ray comes from below along +y and
  // meets it at the origin.
  EXPECT_TRUE(Physics::Raycast(Ray({0, -10, 0}, {0, 1, 0})));
}

TEST(MeshColliderTest, WithoutUvsAHitReadsZeroAndClonesShareTheMesh) {
  Engine engine;
  GameObject* object = GameObject::Create("Plain");
  auto* mesh = object->AddComponent<MeshCollider>();
  // An empty uv list is accepted, unlike one of the wrong length; hits on such a mesh report (0,
  // 0).
  ASSERT_TRUE(mesh->SetMesh({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {}, {0, 1, 2}));
  GameObject* copy = Instantiate(*object, Vector3{10, 0, 0}, Quaternion::identity());
  RaycastHit hit;
  // The source reaches only from x = -1 to 1, so a hit at x = 10 can come from the copy alone,
  // placed by its own transform.
  ASSERT_TRUE(Physics::Raycast(Ray({10, 0, -5}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject(), copy);
  EXPECT_EQ(hit.textureCoord, (Vector2{0, 0}));
  EXPECT_EQ(copy->GetComponent<MeshCollider>()->triangleCount(), 1);
}

}  // namespace
}  // namespace engine
