// Components: the pieces of behaviour and data attached to a GameObject. Behaviour adds the
// enabled flag and the lifecycle the scene calls: Awake, OnEnable, Start, Update, LateUpdate,
// OnDisable, OnDestroy. Game code derives from Behaviour through ComponentOf<Self>, which gives
// the copy used by Instantiate.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) : Object() {}  // the owner is set by whoever adds the copy

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // A copy of this component for a clone of its object (see Instantiate).
  virtual std::unique_ptr<Component> Clone() const = 0;

 private:
  friend class GameObject;
  friend class Instantiation;
  GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Starts a timed routine hosted by this component: its first step runs inside this call.
  // The routine ends for good when this component's object is deactivated or destroyed;
  // disabling this component alone does not stop it.
  Coroutine StartCoroutine(Routine routine);
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class RoutineScheduler;

  bool enabled_ = true;
  // Lifecycle bookkeeping, never copied.
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;     // OnEnable delivered and OnDisable not yet
  int updateSlot_ = -1;   // index in the scene's update list while live
  int routineHead_ = -1;  // first routine this component hosts (see RoutineScheduler)
};

// CRTP base that supplies Clone, a member-wise copy: every field, Refs included, is copied,
// and Instantiate then points the Refs that lead into the cloned hierarchy at the copies.
template <class Self, class Base = Behaviour>
class ComponentOf : public Base {
 public:
  using Base::Base;

  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

}  // namespace engine
