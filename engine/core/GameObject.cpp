/*
 * Builds scene objects, links them into the hierarchy and switches them on and off. Ownership
 * passes as a unique_ptr between the scene's roots and a parent's `children_`. Whether an object
 * is active is cached and worked out again down the tree after a change of flag or parent; the
 * scene is told only when the object's own result changed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/EngineParts.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene& scene = *EngineParts::Current().scene;
  std::unique_ptr<GameObject> object(new GameObject(scene, std::move(name)));
  GameObject* created = scene.AddRoot(std::move(object));
  // `activeInHierarchy_` is still false here, so either path activates the object at most once,
  // and not at all under an inactive parent.
  if (parent) {
    created->MoveUnder(parent);
  } else {
    created->RefreshActiveInHierarchy();
    if (created->activeInHierarchy_) scene.Activate(*created);
  }
  return created;
}

GameObject::GameObject(Scene& scene, std::string _name) : name(std::move(_name)), scene_(&scene) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children go first, while this object's transform is still there for them to point at.
  children_.clear();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent, SetActive(true) finds this false before and after, so the scene
  // hears nothing.
  bool was = activeInHierarchy_;
  RefreshActiveInHierarchy();
  if (!was && activeInHierarchy_) {
    scene_->Activate(*this);
  } else if (was && !activeInHierarchy_) {
    scene_->Deactivate(*this);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  scene_->ComponentAdded(added);
}

void GameObject::MoveUnder(Transform* parent) {
  bool was = activeInHierarchy_;
  // `self` alone owns the object until it is linked again; dropping it would delete the object.
  std::unique_ptr<GameObject> self = scene_->TakeFromParent(*this);
  if (parent) {
    transform_->parent_ = parent;
    parent->gameObject()->children_.push_back(std::move(self));
  } else {
    scene_->AddRoot(std::move(self));
  }
  RefreshActiveInHierarchy();
  if (!was && activeInHierarchy_) {
    scene_->Activate(*this);
  } else if (was && !activeInHierarchy_) {
    scene_->Deactivate(*this);
  }
}

void GameObject::RefreshActiveInHierarchy() {
  Transform* parent = transform_->parent_;
  // Reads the parent's cached flag, so a parent must be refreshed before its children.
  activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  for (auto& child : children_) child->RefreshActiveInHierarchy();
}

// Instantiate finds the copy's component by this index, so a clone must keep the component order.
size_t IndexOfComponent(const Component& component) {
  auto& all = component.gameObject()->components();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == &component) return i;
  return 0;
}

void Destroy(GameObject* object) {
  if (object) object->scene()->QueueDestroy(*object);
}

void Destroy(Component* component) {
  if (component) component->gameObject()->scene()->QueueDestroy(*component);
}

}  // namespace engine
