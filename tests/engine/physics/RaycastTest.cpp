// Ray casts over the engine's colliders: only enabled colliders of active objects are hit,
// the nearest hit wins, and boxes follow their transforms as they move, turn and scale.

#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/input/TouchScene.h"

namespace engine {
namespace {

using testing::MakeBox;

// Starts at z = -10 with a unit direction, so a face at z is hit at distance z + 10.
const Ray kAlongZ({0, 0, -10}, {0, 0, 1});

// Compares each component separately, so a failure shows which axis is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RaycastTest, TheNearerOfTwoCollidersIsHitWhicheverWasEnabledFirst) {
  // Runs both creation orders, since a cast that returned the first or the last registered
  // collider would pass one of them by luck.
  for (bool farFirst : {true, false}) {
    Engine engine;
    BoxCollider* far = nullptr;
    BoxCollider* near = nullptr;
    if (farFirst) far = MakeBox("Far", {0, 0, 5});
    near = MakeBox("Near", {0, 0, 1});
    if (!farFirst) far = MakeBox("Far", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, near) << "far first: " << farFirst;
    EXPECT_EQ(hit.gameObject(), near->gameObject());
    EXPECT_NEAR(hit.distance, 10.9f, 1e-4f);  // the near face at z = 0.9
    ExpectNear(hit.point, {0, 0, 0.9f});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_NE(far, nullptr);
  }
}

TEST(RaycastTest, ADisabledColliderIsNotHitAndTheOneBehindIs) {
  Engine engine;
  BoxCollider* near = MakeBox("Near", {0, 0, 1});
  BoxCollider* far = MakeBox("Far", {0, 0, 5});
  near->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider, far);
  far->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
  // Switching a collider back on must make it hittable again and put it in front of the far one,
  // although it was registered anew after the others.
  near->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider, near);
}

TEST(RaycastTest, CollidersOfInactiveObjectsAreNotHit) {
  Engine engine;
  GameObject* page = GameObject::Create("Page");
  BoxCollider* onPage = MakeBox("Picture", {0, 0, 1}, {2, 2, 0.2f}, page->transform());
  BoxCollider* behind = MakeBox("Behind", {0, 0, 5});
  RaycastHit hit;
  // The child's own active flag is untouched here; its collider drops out because an ancestor is
  // inactive. The second half switches off the child itself under an active parent.
  page->SetActive(false);  // the parent only
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider, behind);
  page->SetActive(true);
  onPage->gameObject()->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider, behind);
  onPage->gameObject()->SetActive(true);
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider, onPage);
}

TEST(RaycastTest, DestroyedCollidersLeaveTheRegistry) {
  Engine engine;
  BoxCollider* near = MakeBox("Near", {0, 0, 1});
  BoxCollider* far = MakeBox("Far", {0, 0, 5});
  Destroy(near);  // the component only
  // The checks on a destroyed collider come after a step, which gives the engine a frame to carry
  // the destruction out.
  engine.Step(Engine::kFixedStep);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider, far);
  // Destroys the whole object this time, where the first case removed only the component; both
  // ways must empty the registry.
  Destroy(far->gameObject());
  engine.Step(Engine::kFixedStep);
  EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(engine.colliders().count(), 0);
}

TEST(RaycastTest, MaxDistanceLimitsTheSearch) {
  Engine engine;
  MakeBox("Box", {0, 0, 5});  // near face 14.9 from the origin of the ray
  RaycastHit hit;
  // The limits 14.8 and 15 lie on either side of the near face at 14.9.
  EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, 14.8f));
  EXPECT_TRUE(Physics::Raycast(kAlongZ, hit, 15));
  // This overload takes no hit record, so the 1 is the maximum distance.
  EXPECT_FALSE(Physics::Raycast(kAlongZ, 1));
}

TEST(RaycastTest, ARayThatStartsInsideABoxOrPointsAwayMissesIt) {
  Engine engine;
  MakeBox("Box", {0, 0, 0}, {4, 4, 4});
  // The box spans -2 to 2 on each axis, so this ray starts inside it and its exit face does not
  // count as a hit. The second ray runs away from the box, and the third passes at y = 3, over the
  // top at 2.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1})));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, -1})));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 3, -10}, {0, 0, 1})));  // passes above
}

TEST(RaycastTest, ATurnedScaledBoxIsHitWhereItsWorldShapeIs) {
  Engine engine;
  // A unit box scaled by 2 and turned 45° about y: seen from above, a diamond around (1, 2)
  // with corners √2 away along x and z.
  BoxCollider* box = MakeBox("Box", {1, 0, 2}, {1, 1, 1});
  box->transform()->SetLocalScale({2, 2, 2});
  box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  const float root2 = std::sqrt(2.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({1.5f, 0, -10}, {0, 0, 1}), hit));
  // The near corner of the diamond is at (1, 2 - √2) and the edge to its right climbs at 45°. At x
  // = 1.5 that gives z = 2 - √2 + 0.5, about 1.086, and from z = -10 a distance of 12.5 - √2.
  ExpectNear(hit.point, {1.5f, 0, 2.5f - root2});
  EXPECT_NEAR(hit.distance, 12.5f - root2, 1e-4f);
  ExpectNear(hit.normal, {std::sqrt(0.5f), 0, -std::sqrt(0.5f)});
  // The right corner is at x = 1 + √2, about 2.414; rays 0.01 to either side of it tell the turned
  // shape from its bounding box or from an unturned one, which would end at 2.
  EXPECT_FALSE(Physics::Raycast(Ray({1 + root2 + 0.01f, 0, -10}, {0, 0, 1})));
  EXPECT_TRUE(Physics::Raycast(Ray({1 + root2 - 0.01f, 0, -10}, {0, 0, 1})));
}

TEST(RaycastTest, TheBoxCentreIsInTheObjectsScaledLocalSpace) {
  Engine engine;
  BoxCollider* box = MakeBox("Box", {0, 0, 0}, {1, 1, 1});
  // Local y runs from 0.5 to 1.5, and the scale of 2 acts on the centre as well as on the size.
  // With an unscaled centre the box would span 0 to 2 and the ray at 2.9 would miss.
  box->center = {0, 1, 0};
  box->transform()->SetLocalScale({1, 2, 1});  // world y from 1 to 3
  EXPECT_TRUE(Physics::Raycast(Ray({0, 2.9f, -10}, {0, 0, 1})));
  EXPECT_TRUE(Physics::Raycast(Ray({0, 1.1f, -10}, {0, 0, 1})));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0.9f, -10}, {0, 0, 1})));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 3.1f, -10}, {0, 0, 1})));
}

TEST(RaycastTest, FlatAndZeroScaledBoxesAreStillHitButAVanishedOneIsNot) {
  Engine engine;
  BoxCollider* flat = MakeBox("Flat", {0, 0, 0}, {2, 2, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 10, 1e-4f);
  // Gives the box real depth again, so that only the zero scale flattens it. Both faces then fall
  // on z = 0, and a division by that scale must not spoil the hit.
  flat->size = {2, 2, 1};
  flat->transform()->SetLocalScale({1, 1, 0});  // a picture with no depth
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_NEAR(hit.distance, 10, 1e-4f);
  // Scaled to zero on all three axes the box is a single point at the origin, and this ray passes
  // beside it.
  flat->transform()->SetLocalScale({0, 0, 0});  // a hidden window
  EXPECT_FALSE(Physics::Raycast(Ray({0.5f, 0.5f, -10}, {0, 0, 1})));
}

TEST(RaycastTest, MovingAParentAfterACastMovesTheCollidersOfTheNextCast) {
  Engine engine;
  GameObject* page = GameObject::Create("Page");
  BoxCollider* picture = MakeBox("Picture", {0, 0, 0}, {1, 1, 0.1f}, page->transform());
  RaycastHit hit;
  // Casting before the move matters: a box placement remembered from this cast must not be used
  // for the later ones.
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  page->transform()->SetLocalPosition({-8, 0, 0});  // the page swiped away
  EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
  ASSERT_TRUE(Physics::Raycast(Ray({-8, 0, -10}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, picture);
  page->transform()->SetLocalScale({3, 3, 3});
  // The scale of 3 widens the picture to x from -9.5 to -6.5. Unscaled it would end at -7.5, so
  // -6.6 hits only if the parent's new scale is taken in.
  ASSERT_TRUE(Physics::Raycast(Ray({-6.6f, 0, -10}, {0, 0, 1}), hit));
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetPosition({20, 0, 0});
  // Passing false keeps the local position and not the world one, so the picture jumps from x = -8
  // to the new parent's x = 20.
  picture->transform()->SetParent(other->transform(), false);  // re-parented, same local place
  EXPECT_FALSE(Physics::Raycast(Ray({-8, 0, -10}, {0, 0, 1})));
  EXPECT_TRUE(Physics::Raycast(Ray({20, 0, -10}, {0, 0, 1})));
}

TEST(RaycastTest, AnInstantiatedColliderIsHitOnItsOwn) {
  Engine engine;
  BoxCollider* original = MakeBox("Sticker", {0, 0, 0});
  GameObject* copy = Instantiate(*original->gameObject(), Vector3{5, 0, 0}, Quaternion::identity());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({5, 0, -10}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.gameObject(), copy);
  original->SetEnabled(false);
  EXPECT_TRUE(Physics::Raycast(Ray({5, 0, -10}, {0, 0, 1})));
  // Two colliders exist but one is disabled, so the registry counts only the enabled ones.
  EXPECT_EQ(engine.colliders().count(), 1);
}

}  // namespace
}  // namespace engine
