// A GameObject's placement: parent and children, local position / rotation / scale, and the
// world placement they add up to. Euler angles follow the engine convention of Quaternion.h.
// Every GameObject has exactly one, its first component.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other);  // local placement only; no parent, no children

  std::unique_ptr<Component> Clone() const override;

  // [Hierarchy]
  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (null: to the scene root), last among its children.
  // With worldPositionStays the world placement is kept; otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too

  // [Local placement]
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    Changed();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation;
    Changed();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    Changed();
  }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  // A number that changes whenever the local placement does, never shared by two transforms
  // or two placements: caches of world placements (colliders) compare it instead of values.
  uint64_t version() const { return version_; }

  // [World placement]
  Vector3 position() const;
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // The world scale along each of the object's own axes: the local scales of this object and
  // its parents multiplied when nothing in between is turned, and what the turned parents'
  // scales stretch each axis by when something is (a picture turned flat onto a page scaled
  // (4.76, 7, 1) takes the page's 7 on its own z). Shear, which three numbers cannot hold, is
  // left out.
  Vector3 lossyScale() const;

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const {
    return worldToLocalMatrix().MultiplyPoint(world);
  }

 private:
  friend class GameObject;
  friend class Instantiation;
  friend class Scene;

  void Changed() { version_ = NextVersion(); }
  static uint64_t NextVersion();

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  uint64_t version_ = NextVersion();
  Transform* parent_ = nullptr;  // the children are kept (and owned) by the GameObject
};

}  // namespace engine
