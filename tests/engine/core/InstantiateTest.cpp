/*
 * Copies a small hierarchy with Instantiate and checks what the copy shares with its template and
 * what it gets anew, then checks how a Ref behaves when its target is destroyed or it is assigned
 * again. Most copy tests start from MakeTemplate, whose Picture component holds refs both into its
 * own hierarchy and out of it. Copies are looked up by child index, so the order in which
 * MakeTemplate creates children matters. An Engine has to exist before objects are created, and a
 * Step is what carries out a pending Destroy or Start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "tests/engine/core/LifecycleProbe.h"

namespace engine {
namespace {

using testing::Journal;
using testing::LifecycleProbe;

// A picture-like component: refs to a part of its own hierarchy and to the world outside.
class Picture : public ComponentOf<Picture> {
 public:
  Ref<GameObject> hint;              // inside the picture's own hierarchy
  Ref<Transform> peel;               // inside, through a transform
  Ref<GameObject> board;             // outside
  std::vector<Ref<GameObject>> all;  // refs in a container are remapped too
  int value = 0;
};

// Plain pointers to the originals, for comparing with what a copy's refs point at; they own
// nothing.
struct Template {
  GameObject* root;
  GameObject* hint;
  GameObject* peel;
  GameObject* board;
};

// Under the root, hint is child 0 and holder is child 1, with peel as holder's only child; the
// tests reach the copies by these positions. The board is created without a parent, which is what
// puts it outside the copied hierarchy.
Template MakeTemplate() {
  Template t;
  t.board = GameObject::Create("board");
  t.root = GameObject::Create("picture");
  t.hint = GameObject::Create("hint", t.root->transform());
  GameObject* holder = GameObject::Create("holder", t.root->transform());
  t.peel = GameObject::Create("peel", holder->transform());
  auto* picture = t.root->AddComponent<Picture>();
  picture->hint = t.hint;
  picture->peel = t.peel->transform();
  picture->board = t.board;
  // One ref to a child, one to the outside and one to the root itself, so the copy has to treat
  // each element on its own.
  picture->all = {t.hint, t.board, t.root};
  picture->value = 42;
  return t;
}

TEST(InstantiateTest, RefsIntoTheCopiedHierarchyPointAtTheCopy) {
  Engine engine;
  Template t = MakeTemplate();
  GameObject* copy = Instantiate(*t.root);
  auto* picture = copy->GetComponent<Picture>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->value, 42);
  EXPECT_NE(picture->hint.get(), t.hint);
  EXPECT_EQ(picture->hint.get(), copy->transform()->GetChild(0)->gameObject());
  // Peel sits two levels down and is held as a Transform, so remapping has to reach below direct
  // children and cover components as well as objects.
  EXPECT_EQ(picture->peel.get(), copy->transform()->GetChild(1)->GetChild(0));
  EXPECT_EQ(picture->board.get(), t.board) << "a ref outside the hierarchy stays";
  ASSERT_EQ(picture->all.size(), 3u);
  EXPECT_EQ(picture->all[0].get(), picture->hint.get());
  EXPECT_EQ(picture->all[1].get(), t.board);
  EXPECT_EQ(picture->all[2].get(), copy);
  EXPECT_EQ(t.root->GetComponent<Picture>()->hint.get(), t.hint) << "the template is untouched";
}

TEST(InstantiateTest, CopyKeepsNamesActiveFlagsAndLocalPlacement) {
  Engine engine;
  Template t = MakeTemplate();
  t.root->transform()->SetLocalPosition({1, 2, 3});
  t.root->transform()->SetLocalScale({2, 2, 2});
  t.hint->SetActive(false);
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 0, 0});

  // Without a placement the local values are kept and the world position follows from the new
  // parent: local x of 1 under a parent at 10 gives 11. Only the copied root gets "(Clone)" added
  // to its name; the child is still "hint".
  GameObject* copy = Instantiate(*t.root, parent->transform());
  EXPECT_EQ(copy->name, "picture(Clone)");
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(copy->transform()->position(), (Vector3{11, 2, 3}));
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "hint");
  EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST(InstantiateTest, WorldPlacementForm) {
  Engine engine;
  Template t = MakeTemplate();
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({-8, 0, 0});
  GameObject* copy =
      Instantiate(*t.root, {-8, -1, 0.1f}, Quaternion::Euler(0, 0, 3), parent->transform());
  // The placement given is in world space, so the local one is what remains after the parent's: x
  // is -8 - (-8) = 0. The comparisons allow a small error because the values pass through float
  // transforms.
  Vector3 local = copy->transform()->localPosition();
  EXPECT_NEAR(local.x, 0, 1e-5);
  EXPECT_NEAR(local.y, -1, 1e-5);
  EXPECT_NEAR(local.z, 0.1f, 1e-5);
  EXPECT_NEAR(copy->transform()->localEulerAngles().z, 3, 1e-3);
}

TEST(InstantiateTest, CloneOfAnActiveObjectIsAwokenInTheCallAndStartedNextFrame) {
  Journal journal;  // outlives the engine, whose unload still writes to it
  Engine engine;
  GameObject* original = GameObject::Create("o");
  original->AddComponent<LifecycleProbe>(&journal, "p");
  // Drops the original's own Awake and OnEnable, so what follows comes from the copy alone.
  journal.clear();
  Instantiate(*original);
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));
  journal.clear();
  engine.Step(Engine::kFixedStep);
  // The calls come in pairs because the copy keeps the journal pointer and the label, so both
  // probes write as "p". The original starts here too, as no frame has run since it was created.
  EXPECT_EQ(journal, (Journal{"p.Start", "p.Start", "p.Update", "p.Update", "p.LateUpdate",
                              "p.LateUpdate"}));
}

TEST(InstantiateTest, ComponentFormReturnsTheMatchingComponentOfTheCopy) {
  Engine engine;
  Template t = MakeTemplate();
  // Given a component, Instantiate copies the whole object that holds it, as the name of the
  // copy's object shows.
  Picture* copy = Instantiate(*t.root->GetComponent<Picture>());
  EXPECT_NE(copy, t.root->GetComponent<Picture>());
  EXPECT_EQ(copy->gameObject()->name, "picture(Clone)");
}

TEST(RefTest, RefsToDestroyedObjectsAndComponentsReadAsNull) {
  Engine engine;
  GameObject* object = GameObject::Create("o");
  Ref<GameObject> toObject = object;
  Ref<Transform> toTransform = object->transform();
  Ref<LifecycleProbe> toProbe = object->AddComponent<LifecycleProbe>();
  Ref<LifecycleProbe> copy = toProbe;
  // A ref to a base type, made from one to a derived type, must go null with it.
  Ref<Component> widened = toProbe;
  Destroy(object);
  // Destroy only marks the object; the end of this frame removes it, and its components with it.
  engine.Step(Engine::kFixedStep);
  EXPECT_FALSE(toObject);
  EXPECT_FALSE(toTransform);
  EXPECT_FALSE(toProbe);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(widened);
  EXPECT_TRUE(toProbe == nullptr);
}

TEST(RefTest, RefsCompareByTheObjectTheyName) {
  Engine engine;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Ref<GameObject> ra = a, ra2 = a, rb = b;
  EXPECT_TRUE(ra == ra2);
  EXPECT_FALSE(ra == rb);
  rb = ra;
  EXPECT_EQ(rb.get(), a);
  Ref<GameObject> none;
  EXPECT_FALSE(none);
}

}  // namespace
}  // namespace engine
