#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A picture lying on a page is turned by (90, 180, 0) so that its plane's normal (+y) faces
// the camera, which looks along +z: the normal must end up on -z.
TEST(TransformTest, EulerConventionAppliesZThenXThenY) {
  Quaternion q = Quaternion::Euler(90, 180, 0);
  ExpectNear(q * Vector3::up(), {0, 0, -1});
  ExpectNear(q * Vector3::right(), {-1, 0, 0});
  ExpectNear(q * Vector3::forward(), {0, -1, 0});
  // z first, then x: (90, 0, 90) takes +x to +y (about z), then +y to +z (about x).
  ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), {0, 0, 1});
}

TEST(TransformTest, EulerAnglesAwayFromGimbalLockReadBackAsSet) {
  Engine engine;
  Transform* t = GameObject::Create("o")->transform();
  for (Vector3 angles : {Vector3{30, 45, 60}, Vector3{10, 200, 300}, Vector3{350, 5, 0.5f},
                         Vector3{0, 0, 0}, Vector3{80, 270, 135}}) {
    t->SetLocalEulerAngles(angles);
    ExpectNear(t->localEulerAngles(), angles, 2e-3f);
  }
}

TEST(TransformTest, EulerAnglesAtGimbalLockGiveTheSameRotation) {
  Quaternion q = Quaternion::Euler(90, 180, 0);
  Quaternion back = Quaternion::Euler(q.EulerAngles());
  for (Vector3 v : {Vector3::right(), Vector3::up(), Vector3::forward()})
    ExpectNear(back * v, q * v);
}

TEST(TransformTest, WorldPlacementComposesThroughParents) {
  Engine engine;
  Transform* parent = GameObject::Create("parent")->transform();
  Transform* child = GameObject::Create("child", parent)->transform();
  parent->SetLocalPosition({-8, 0, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 2});
  child->SetLocalPosition({1, 0, 0});
  child->SetLocalScale({0.5f, 3, 1});
  ExpectNear(child->position(), {-8, 2, 0});
  ExpectNear(child->lossyScale(), {1, 6, 2});
  ExpectNear(child->eulerAngles(), {0, 0, 90}, 1e-3f);
  child->SetPosition({-8, 4, 0});
  ExpectNear(child->localPosition(), {2, 0, 0});
  ExpectNear(parent->InverseTransformPoint(child->position()), child->localPosition());
}

TEST(TransformTest, LossyScaleFollowsTheAxesOfATurnedChild) {
  Engine engine;
  // A picture turned flat onto a page that is stretched across: its own z runs along the
  // page's y, so the page's 7 stretches the picture's z, not its y.
  Transform* page = GameObject::Create("page")->transform();
  page->SetLocalScale({4, 7, 1});
  page->SetLocalEulerAngles({0, 0, 5});
  Transform* picture = GameObject::Create("picture", page)->transform();
  picture->SetLocalEulerAngles({90, 180, 0});
  picture->SetLocalScale({0.5f, 2, 0.25f});
  ExpectNear(picture->lossyScale(), {2, 2, 1.75f}, 1e-4f);
  // Laid out anew with that scale at the root, it is as large in the world as it was.
  Transform* copy = GameObject::Create("copy")->transform();
  copy->SetRotation(picture->rotation());
  copy->SetLocalScale(picture->lossyScale());
  for (Vector3 corner : {Vector3{1, 0, 1}, Vector3{-1, 0, 1}, Vector3{1, 0, -1}}) {
    Vector3 a = picture->TransformPoint(corner) - picture->position();
    Vector3 b = copy->TransformPoint(corner) - copy->position();
    ExpectNear(a, b, 1e-4f);
  }
}

TEST(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
  Engine engine;
  Transform* parent = GameObject::Create("parent")->transform();
  parent->SetLocalPosition({5, 0, 0});
  parent->SetLocalScale({2, 2, 2});
  parent->SetLocalEulerAngles({0, 0, 30});

  Transform* kept = GameObject::Create("kept")->transform();
  kept->SetLocalPosition({1, 2, 3});
  kept->SetLocalScale({4, 4, 4});
  kept->SetParent(parent, true);
  ExpectNear(kept->position(), {1, 2, 3});
  ExpectNear(kept->lossyScale(), {4, 4, 4});
  ExpectNear(kept->eulerAngles(), {0, 0, 0}, 1e-3f);
  EXPECT_EQ(parent->childCount(), 1);

  Transform* local = GameObject::Create("local")->transform();
  local->SetLocalPosition({1, 0, 0});
  local->SetParent(parent, false);
  ExpectNear(local->localPosition(), {1, 0, 0});
  EXPECT_EQ(parent->GetChild(1), local);

  kept->SetParent(nullptr, true);
  ExpectNear(kept->position(), {1, 2, 3});
  ExpectNear(kept->localScale(), {4, 4, 4});
  EXPECT_EQ(parent->childCount(), 1);
}

TEST(TransformTest, ParentingUnderOwnChildIsRefused) {
  Engine engine;
  engine.log().SetSink([](LogLevel, std::string_view) {});
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST(TransformTest, MovingUnderAnInactiveParentDeactivates) {
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* object = GameObject::Create("o");
  object->transform()->SetParent(parent->transform());
  EXPECT_FALSE(object->activeInHierarchy());
  object->transform()->SetParent(nullptr);
  EXPECT_TRUE(object->activeInHierarchy());
}

}  // namespace
}  // namespace engine
