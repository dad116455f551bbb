// The scene: owner of every root GameObject and keeper of the lifecycle lists (behaviours
// waiting for Start, behaviours updated each frame, objects waiting to be destroyed). While
// a scene is being built no lifecycle call is made; Awaken then wakes everything active.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class RoutineScheduler;

class Scene {
 public:
  explicit Scene(RoutineScheduler& routines);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int rootCount() const { return static_cast<int>(roots_.size()); }
  GameObject* GetRoot(int index) const { return roots_.at(index).get(); }
  int RootIndexOf(const GameObject* object) const;
  // The first object with this name, depth-first over the roots; inactive ones too.
  GameObject* Find(std::string_view name) const;

  // [Loading] Objects made between BeginBuild and Awaken get no lifecycle calls until
  // Awaken, which calls Awake and OnEnable on everything active and queues their Starts.
  void BeginBuild();
  void Awaken();
  bool building() const { return building_; }
  // Destroys every object, with OnDisable and OnDestroy, as an unload does.
  void Unload();

  // [Frame passes]
  void RunPendingStarts();
  void Update();
  void LateUpdate();
  void FlushDestroys();

 private:
  friend class GameObject;
  friend class Behaviour;

  GameObject* AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeFromParent(GameObject& object);

  // Lifecycle transitions; each is a no-op while building.
  void Activate(GameObject& object);    // became active in the hierarchy
  void Deactivate(GameObject& object);  // stopped being active in the hierarchy
  void ComponentAdded(Component& component);
  void EnabledChanged(Behaviour& behaviour);
  void MakeLive(Behaviour& behaviour);
  void MakeDormant(Behaviour& behaviour);
  void BehaviourGone(Behaviour& behaviour);

  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void CallOnDestroy(GameObject& object);

  RoutineScheduler& routines_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<Behaviour*> updates_;  // live behaviours, in the order they went live
  int updateHoles_ = 0;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  bool building_ = false;
  friend class Instantiation;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
};

}  // namespace engine
