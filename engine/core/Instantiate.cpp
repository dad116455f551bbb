// Instantiate: the deep copy of a hierarchy, with the remapping of the Refs inside it.

#include <optional>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Clones a hierarchy in two passes and then brings the result to life. CopyTree duplicates objects
// and components while a RefRecorder collects the address of each Ref constructed on the way, and
// fills a map from originals to copies. PointIntoCopy then uses both to redirect Refs whose target
// was copied too. Only after that is the copy linked to its parent or the scene, placed and
// activated.
class Instantiation {
 public:
  static GameObject* Run(const GameObject& original, Transform* parent,
                         std::optional<std::pair<Vector3, Quaternion>> worldPlacement) {
    Scene& scene = *original.scene_;
    std::unordered_map<const Object*, Object*> copies;
    detail::RefRecorder recorder;
    // The previous recorder is put back afterwards, so a clone made while another is being
    // recorded does not end the outer recording.
    detail::RefRecorder* outer = detail::RefRecorder::active;
    detail::RefRecorder::active = &recorder;
    std::unique_ptr<GameObject> copy = CopyTree(scene, original, copies);
    detail::RefRecorder::active = outer;
    // This must wait until the whole tree is copied, since a Ref may point at an object that is
    // cloned later than its holder, and must precede activation, so that woken components already
    // see the copies.
    PointIntoCopy(recorder, copies);

    copy->name += "(Clone)";
    GameObject* placed = copy.get();
    if (parent) {
      placed->transform_->parent_ = parent;
      parent->gameObject()->children_.push_back(std::move(copy));
    } else {
      scene.AddRoot(std::move(copy));
    }
    // A world placement depends on the parent, so it is applied after linking and before
    // activation.
    if (worldPlacement) {
      placed->transform_->SetPosition(worldPlacement->first);
      placed->transform_->SetRotation(worldPlacement->second);
    }
    placed->RefreshActiveInHierarchy();
    if (placed->activeInHierarchy_) scene.Activate(*placed);
    return placed;
  }

 private:
  static std::unique_ptr<GameObject> CopyTree(Scene& scene, const GameObject& original,
                                              std::unordered_map<const Object*, Object*>& copies) {
    std::unique_ptr<GameObject> copy(new GameObject(scene, original.name));
    copy->tag = original.tag;
    copy->activeSelf_ = original.activeSelf_;
    // Objects and components are both entered in the map, because a Ref may point at either.
    copies[&original] = copy.get();
    copy->transform_->SetLocalPosition(original.transform_->localPosition());
    copy->transform_->SetLocalRotation(original.transform_->localRotation());
    copy->transform_->SetLocalScale(original.transform_->localScale());
    copies[original.transform_] = copy->transform_;
    // Index 0 is the Transform, which the GameObject constructor has already made; its values were
    // copied above.
    for (size_t i = 1; i < original.components_.size(); ++i) {
      std::unique_ptr<Component> component = original.components_[i]->Clone();
      // The owner is set directly instead of through Attach, which would report the component to
      // the scene before the tree is complete.
      component->gameObject_ = copy.get();
      copies[original.components_[i].get()] = component.get();
      copy->components_.push_back(std::move(component));
    }
    for (auto& child : original.children_) {
      std::unique_ptr<GameObject> childCopy = CopyTree(scene, *child, copies);
      childCopy->transform_->parent_ = copy->transform_;
      copy->children_.push_back(std::move(childCopy));
    }
    return copy;
  }

  static void PointIntoCopy(const detail::RefRecorder& recorder,
                            const std::unordered_map<const Object*, Object*>& copies) {
    for (detail::RefAnchor** slot : recorder.slots) {
      detail::RefAnchor* anchor = *slot;
      if (!anchor || !anchor->object) continue;
      auto it = copies.find(anchor->object);
      // A target outside the copied hierarchy is not in the map, so the Ref stays shared with the
      // original.
      if (it == copies.end()) continue;
      detail::RefAnchor* replacement = it->second->anchor();
      // The slot's share of the count moves from the old anchor to the new one.
      detail::Retain(replacement);
      detail::Release(anchor);
      *slot = replacement;
    }
  }
};

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Instantiation::Run(original, parent, std::nullopt);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return Instantiation::Run(original, parent, std::make_pair(position, rotation));
}

}  // namespace engine
