/*
 * Drives an Engine frame by frame and compares the exact list of lifecycle calls that
 * LifecycleProbe components write to a journal. Scenes are built by registered functions or
 * objects are created directly, and the two differ: calls wait until a scene is fully built, while
 * a component added directly to an active object is awoken at once. Each Step runs one frame, in
 * which pending starts come before updates, and destroyed objects and scene changes are dealt with
 * at its end. Tests empty the journal with Take between steps, so each expected list covers only
 * what happened since the last one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "tests/engine/core/LifecycleProbe.h"

namespace engine {
namespace {

using testing::Journal;
using testing::LifecycleProbe;

// A moved-from vector is valid but its contents are unspecified, so the clear is what makes sure
// the next list starts empty.
Journal Take(Journal& journal) {
  Journal taken = std::move(journal);
  journal.clear();
  return taken;
}

TEST(LifecycleTest, SceneLoadAwakensEverythingThenStartsBeforeTheFirstUpdate) {
  Journal journal;  // outlives the engine, whose unload still writes to it
  Engine engine;
  engine.RegisterScene(0, [&](Scene&) {
    GameObject::Create("a")->AddComponent<LifecycleProbe>(&journal, "a");
    GameObject::Create("b")->AddComponent<LifecycleProbe>(&journal, "b");
    EXPECT_TRUE(journal.empty()) << "nothing is called while the scene is built";
  });
  ASSERT_TRUE(engine.LoadSceneNow(0));
  // Loading goes object by object, so a is enabled before b is awoken. A frame goes phase by phase
  // instead: both starts, then both updates, then both late updates.
  EXPECT_EQ(Take(journal), (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Take(journal), (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                    "b.LateUpdate"}));
}

TEST(LifecycleTest, LoadSceneSwapsScenesAtTheEndOfTheFrame) {
  Journal journal;  // outlives the engine, whose unload still writes to it
  Engine engine;
  engine.RegisterScene(
      0, [&](Scene&) { GameObject::Create("old")->AddComponent<LifecycleProbe>(&journal, "old"); });
  engine.RegisterScene(1, [&](Scene&) {
    journal.push_back("build new");
    GameObject::Create("new")->AddComponent<LifecycleProbe>(&journal, "new");
  });
  engine.LoadSceneNow(0);
  // Gets the old scene's Start out of the way, so the list for the frame of the swap begins with
  // Update.
  engine.Step(Engine::kFixedStep);
  Take(journal);

  SceneManager::LoadScene(1);
  EXPECT_EQ(engine.loadedScene(), 0) << "the load waits for the end of the frame";
  engine.Step(Engine::kFixedStep);
  // The old scene finishes its frame and is torn down completely before the new one is built, so
  // the two never exist side by side. The new objects are awoken at the end of this frame, but
  // their Start waits for the next one.
  EXPECT_EQ(Take(journal), (Journal{"old.Update", "old.LateUpdate", "old.OnDisable",
                                    "old.OnDestroy", "build new", "new.Awake", "new.OnEnable"}));
  EXPECT_EQ(engine.loadedScene(), 1);
  EXPECT_EQ(engine.scene().Find("old"), nullptr);
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Take(journal), (Journal{"new.Start", "new.Update", "new.LateUpdate"}));
}

TEST(LifecycleTest, ObjectThatStartsInactiveAwakensWhenFirstActivated) {
  Journal journal;  // outlives the engine, whose unload still writes to it
  Engine engine;
  engine.RegisterScene(0, [&](Scene&) {
    GameObject* sleeper = GameObject::Create("sleeper");
    sleeper->AddComponent<LifecycleProbe>(&journal, "s");
    // Switched off while the scene is still being built, before Awake could run, so the load
    // leaves the probe untouched.
    sleeper->SetActive(false);
  });
  engine.LoadSceneNow(0);
  engine.Step(Engine::kFixedStep);
  EXPECT_TRUE(journal.empty());

  // Activation runs Awake and OnEnable inside the call, without waiting for a frame; Start still
  // waits for the next Step.
  engine.scene().Find("sleeper")->SetActive(true);
  EXPECT_EQ(Take(journal), (Journal{"s.Awake", "s.OnEnable"}));
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Take(journal), (Journal{"s.Start", "s.Update", "s.LateUpdate"}));

  engine.scene().Find("sleeper")->SetActive(false);
  engine.scene().Find("sleeper")->SetActive(true);
  EXPECT_EQ(Take(journal), (Journal{"s.OnDisable", "s.OnEnable"})) << "Awake and Start run once";
}

TEST(LifecycleTest, DisabledComponentIsAwokenButNotStartedOrUpdated) {
  Journal journal;  // outlives the engine, whose unload still writes to it
  Engine engine;
  GameObject* object = GameObject::Create("o");
  auto* probe = object->AddComponent<LifecycleProbe>(&journal, "p");
  // Comes too late to stop Awake and OnEnable, which ran inside AddComponent, so OnDisable follows
  // them. Start stays owed and runs in the first frame after the component is enabled again.
  probe->SetEnabled(false);
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Take(journal), (Journal{"p.Awake", "p.OnEnable", "p.OnDisable"}));
  engine.Step(Engine::kFixedStep);
  EXPECT_TRUE(journal.empty());
  probe->SetEnabled(true);
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Take(journal), (Journal{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST(LifecycleTest, ChildUnderAnInactiveParentIsNotAwokenUntilThePathIsActive) {
  Journal journal;  // outlives the engine, whose unload still writes to it
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  // The parent has to be inactive before the child gets its probe; otherwise AddComponent would
  // awaken the probe straight away. The child's own flag stays true throughout, and only the path
  // above it holds it back.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<LifecycleProbe>(&journal, "c");
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(Take(journal), (Journal{"c.Awake", "c.OnEnable"}));
}

TEST(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Journal journal;  // outlives the engine, whose unload still writes to it
  Engine engine;
  GameObject* object = GameObject::Create("doomed");
  GameObject* child = GameObject::Create("child", object->transform());
  Ref<GameObject> objectRef = object;
  Ref<LifecycleProbe> probeRef = child->AddComponent<LifecycleProbe>(&journal, "c");
  // Uses up Awake, OnEnable and Start, so the list below shows just the last frame.
  engine.Step(Engine::kFixedStep);
  Take(journal);

  Destroy(object);
  EXPECT_TRUE(objectRef) << "still there until the end of the frame";
  engine.Step(Engine::kFixedStep);
  // Destroy was called between frames, so the object still lives through the whole next one. Only
  // the parent was named, yet the child's probe gets OnDisable and OnDestroy, and refs to either
  // read as null afterwards.
  EXPECT_EQ(Take(journal), (Journal{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_EQ(engine.scene().rootCount(), 0);
}

TEST(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
  Journal journal;  // outlives the engine, whose unload still writes to it
  Engine engine;
  GameObject* object = GameObject::Create("o");
  Ref<LifecycleProbe> probe = object->AddComponent<LifecycleProbe>(&journal, "p");
  // Called before the probe has had a frame, so it still gets its Start and one full round of
  // updates before it is removed.
  Destroy(probe.get());
  engine.Step(Engine::kFixedStep);
  EXPECT_FALSE(probe);
  EXPECT_EQ(object->GetComponent<LifecycleProbe>(), nullptr);
  EXPECT_EQ(Take(journal), (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                                    "p.OnDisable", "p.OnDestroy"}));
}

TEST(LifecycleTest, GetComponentsInChildrenFollowsHierarchyOrder) {
  Engine engine;
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* a1 = GameObject::Create("a1", a->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  auto* pa = a->AddComponent<LifecycleProbe>();
  auto* pa1 = a1->AddComponent<LifecycleProbe>();
  auto* pb = b->AddComponent<LifecycleProbe>();
  a1->SetActive(false);

  // Parents come before their children and a branch is finished before its sibling begins, so a1
  // stands between a and b. An inactive object is left out unless the argument is true.
  EXPECT_EQ(root->GetComponentsInChildren<LifecycleProbe>(),
            (std::vector<LifecycleProbe*>{pa, pb}));
  EXPECT_EQ(root->GetComponentsInChildren<LifecycleProbe>(true),
            (std::vector<LifecycleProbe*>{pa, pa1, pb}));
  EXPECT_EQ(root->GetComponentInChildren<LifecycleProbe>(), pa);
  // The search begins with the object itself, and being inactive hides even its own component
  // unless inactive ones are asked for.
  EXPECT_EQ(a1->GetComponentInChildren<LifecycleProbe>(), nullptr);
  EXPECT_EQ(a1->GetComponentInChildren<LifecycleProbe>(true), pa1);
  EXPECT_EQ(root->transform()->GetChild(1)->gameObject(), b);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace engine
