// Scene objects. A GameObject has a name, an active flag, a Transform and the components
// added to it; it owns its children, and the Scene owns the roots. Instantiate deep-copies
// a hierarchy, Destroy removes one at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // A new active object in the current engine's scene, under `parent` or at the root.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  GameObject(const GameObject&) = delete;
  ~GameObject() override;

  std::string name;
  std::string tag;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  // Active, and so is every parent.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    Attach(std::move(component));
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
  }

  // This object first, then its descendants depth-first in child order. Inactive objects
  // are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Instantiation;

  GameObject(Scene& scene, std::string name);
  void Attach(std::unique_ptr<Component> component);
  // Re-links this object under `parent` (null: the scene root) and runs the activation
  // changes that follow; the local placement is left as it was.
  void MoveUnder(Transform* parent);
  void RefreshActiveInHierarchy();

  Scene* scene_;
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
  std::vector<std::unique_ptr<GameObject>> children_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // refreshed once the object is placed
  bool destroyQueued_ = false;
};

// Deep copy of `original` and its descendants with all their components, placed under
// `parent` with the original's local placement. Refs inside the copy that point into the
// copied hierarchy are pointed at the copies; Refs pointing elsewhere are kept.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Clones the object carrying `component` and returns the matching component of the copy.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(*component.gameObject(), parent);
  return static_cast<T*>(copy->components()[IndexOfComponent(component)].get());
}
size_t IndexOfComponent(const Component& component);

// Destroys the object (with its children) or the component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
