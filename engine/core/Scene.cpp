/*
 * Carries behaviours through their lifecycle, from first wake to destruction, on trees of objects
 * that the roots own. Activate walks a tree, and MakeLive puts a behaviour into the update list
 * and queues its first Start; Update and LateUpdate skip a behaviour until RunPendingStarts has
 * started it. Going dormant leaves a null slot in the list, which LateUpdate closes after its own
 * walk. Destroy requests wait in two queues until FlushDestroys.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Scene::Scene(RoutineScheduler& routines) : routines_(routines) {}

Scene::~Scene() {
  Unload();
}

int Scene::RootIndexOf(const GameObject* object) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == object) return static_cast<int>(i);
  return -1;
}

namespace {

GameObject* FindIn(GameObject& object, std::string_view name) {
  if (object.name == name) return &object;
  Transform* t = object.transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (GameObject* found = FindIn(*t->GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace

GameObject* Scene::Find(std::string_view name) const {
  for (auto& root : roots_)
    if (GameObject* found = FindIn(*root, name)) return found;
  return nullptr;
}

// [Loading]

void Scene::BeginBuild() {
  building_ = true;
}

void Scene::Awaken() {
  // Cleared first, since Activate returns at once while it is set.
  building_ = false;
  // Indexed: Awake may add roots.
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i]->activeInHierarchy()) Activate(*roots_[i]);
}

// DestroyNow takes the object out of the roots, so the loop also covers roots added by an
// OnDestroy. The queues are cleared last because those callbacks may still fill them.
void Scene::Unload() {
  while (!roots_.empty()) DestroyNow(*roots_.back());
  pendingStarts_.clear();
  destroyObjects_.clear();
  destroyComponents_.clear();
}

// [Frame passes]

void Scene::RunPendingStarts() {
  // A Start may make more behaviours live; they start in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Behaviour* b = pendingStarts_[i].get();
    // An entry may be destroyed, dormant or already started: enabling, disabling and enabling
    // again before the first Start queues a behaviour twice. A dormant one is dropped here and
    // queued again by its next MakeLive.
    if (b && b->live_ && !b->started_) {
      // Set before the call, so a Start that turns its behaviour off and on does not queue another
      // Start.
      b->started_ = true;
      b->Start();
    }
  }
  pendingStarts_.clear();
}

void Scene::Update() {
  size_t count = updates_.size();  // behaviours that go live during the pass wait for their Start
  for (size_t i = 0; i < count; ++i) {
    // Null marks a behaviour that went dormant or away; slots do not move during the pass, so the
    // index stays good.
    Behaviour* b = updates_[i];
    if (b && b->started_) b->Update();
  }
}

void Scene::LateUpdate() {
  size_t count = updates_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = updates_[i];
    if (b && b->started_) b->LateUpdate();
  }
  if (updateHoles_ == 0) return;
  // Close the holes left by behaviours that went dormant, keeping the order.
  size_t kept = 0;
  // With A, null, B the loop leaves A, B and changes B's updateSlot_ from 2 to 1. The stored slot
  // must follow the move, or MakeDormant would clear another behaviour's entry.
  for (Behaviour* b : updates_) {
    if (!b) continue;
    b->updateSlot_ = static_cast<int>(kept);
    updates_[kept++] = b;
  }
  updates_.resize(kept);
  updateHoles_ = 0;
}

void Scene::FlushDestroys() {
  // Indexed: OnDestroy may queue more.
  for (size_t i = 0; i < destroyComponents_.size(); ++i)
    if (Component* c = destroyComponents_[i].get()) DestroyNow(*c);
  for (size_t i = 0; i < destroyObjects_.size(); ++i)
    if (GameObject* o = destroyObjects_[i].get()) DestroyNow(*o);
  destroyComponents_.clear();
  destroyObjects_.clear();
}

// [Ownership]

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
  object->transform_->parent_ = nullptr;
  roots_.push_back(std::move(object));
  return roots_.back().get();
}

// Unlinks the object from its parent's children, or from the roots, and hands its ownership to the
// caller. Returns null if the list does not hold it.
std::unique_ptr<GameObject> Scene::TakeFromParent(GameObject& object) {
  Transform* parent = object.transform_->parent_;
  auto& siblings = parent ? parent->gameObject()->children_ : roots_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() != &object) continue;
    // Moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> taken = std::move(*it);
    siblings.erase(it);
    object.transform_->parent_ = nullptr;
    return taken;
  }
  return nullptr;
}

// [Lifecycle]

void Scene::Activate(GameObject& object) {
  // Objects skipped here are caught up by Awaken.
  if (building_) return;
  // Indexed throughout: Awake and OnEnable may add components or children.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (!b) continue;
    // Awake runs once, even for a disabled behaviour. The flag is set first so that a nested
    // activation cannot wake it again.
    if (!b->awoken_) {
      b->awoken_ = true;
      b->Awake();
    }
    // Awake and OnEnable may deactivate the object; going on would make behaviours live on an
    // inactive one.
    if (!object.activeInHierarchy_) return;
    if (b->enabled_ && !b->live_) MakeLive(*b);
    if (!object.activeInHierarchy_) return;
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    if (child.activeInHierarchy_) Activate(child);
    if (!object.activeInHierarchy_) return;
  }
}

void Scene::Deactivate(GameObject& object) {
  if (building_) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (!b) continue;
    // Done whether or not the behaviour is live: EnabledChanged leaves routines running, so a
    // disabled behaviour may still host some.
    routines_.StopAllHostedBy(*b);
    if (b->live_) MakeDormant(*b);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    // A child switched off by itself was already inactive, so its subtree has nothing to take
    // down.
    if (child.activeSelf_) Deactivate(child);
  }
}

void Scene::ComponentAdded(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  // Otherwise the behaviour stays unawoken until Activate reaches its object.
  if (building_ || !b || !component.gameObject()->activeInHierarchy_) return;
  b->awoken_ = true;
  b->Awake();
  // Checked afresh because Awake may have deactivated the object or already made the behaviour
  // live.
  if (b->enabled_ && !b->live_ && component.gameObject()->activeInHierarchy_) MakeLive(*b);
}

void Scene::EnabledChanged(Behaviour& behaviour) {
  if (building_ || !behaviour.gameObject()->activeInHierarchy_) return;
  if (behaviour.enabled_ && !behaviour.live_) {
    MakeLive(behaviour);
  } else if (!behaviour.enabled_ && behaviour.live_) {
    MakeDormant(behaviour);
  }
}

void Scene::MakeLive(Behaviour& behaviour) {
  behaviour.live_ = true;
  behaviour.updateSlot_ = static_cast<int>(updates_.size());
  updates_.push_back(&behaviour);
  if (!behaviour.started_) pendingStarts_.emplace_back(&behaviour);
  // Called last, when the behaviour is fully listed, so OnEnable may disable it again.
  behaviour.OnEnable();
}

void Scene::MakeDormant(Behaviour& behaviour) {
  behaviour.live_ = false;
  if (behaviour.updateSlot_ >= 0) {
    // Nulled rather than erased: a pass may be walking the list by index, and the other stored
    // slots must stay right.
    updates_[behaviour.updateSlot_] = nullptr;
    behaviour.updateSlot_ = -1;
    ++updateHoles_;
  }
  behaviour.OnDisable();
}

// Drops the raw pointer kept in updates_ without calling OnDisable, so that no later pass reaches
// the behaviour.
void Scene::BehaviourGone(Behaviour& behaviour) {
  routines_.StopAllHostedBy(behaviour);
  if (behaviour.updateSlot_ >= 0) {
    updates_[behaviour.updateSlot_] = nullptr;
    behaviour.updateSlot_ = -1;
    ++updateHoles_;
  }
}

// [Destruction]

void Scene::QueueDestroy(GameObject& object) {
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyObjects_.emplace_back(&object);
}

void Scene::QueueDestroy(Component& component) {
  if (&component == component.gameObject()->transform()) {
    QueueDestroy(*component.gameObject());  // a transform goes only with its object
    return;
  }
  destroyComponents_.emplace_back(&component);
}

// The order is OnDisable for the whole tree, then OnDestroy for the whole tree, then release, so
// the callbacks still find every object in place.
void Scene::DestroyNow(GameObject& object) {
  if (object.activeInHierarchy_) {
    object.activeSelf_ = false;
    object.RefreshActiveInHierarchy();
    Deactivate(object);
  }
  CallOnDestroy(object);
  std::unique_ptr<GameObject> owned = TakeFromParent(object);
  owned.reset();
}

void Scene::DestroyNow(Component& component) {
  auto& all = component.gameObject()->components_;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    routines_.StopAllHostedBy(*b);
    if (b->live_) MakeDormant(*b);
    // A behaviour that never woke gets no OnDestroy.
    if (b->awoken_) b->OnDestroy();
  }
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (it->get() != &component) continue;
    std::unique_ptr<Component> owned = std::move(*it);
    all.erase(it);
    return;
  }
}

// Parents are told before their children, inactive children included.
void Scene::CallOnDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get()); b && b->awoken_)
      b->OnDestroy();
  for (size_t i = 0; i < object.children_.size(); ++i) CallOnDestroy(*object.children_[i]);
}

}  // namespace engine
