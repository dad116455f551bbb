/*
 * Stores only the local placement and works out the world placement on each request by climbing
 * the parent chain. The world setters go the other way: they convert through the parent's inverse
 * and store by the local setters, which also renew the version.
 */
#include "engine/core/Transform.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// The version and parent are not copied: the copy takes a fresh version and starts with no parent.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

uint64_t Transform::NextVersion() {
  static uint64_t last = 0;  // one count for every transform: a version is never reused
  return ++last;
}

std::unique_ptr<Component> Transform::Clone() const {
  return std::make_unique<Transform>(*this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf is true for the transform itself, so this refuses self-parenting too. A cycle would
  // make every climb to the root endless.
  if (parent && parent->IsChildOf(this)) {
    Debug::LogError("SetParent: '" + gameObject()->name + "' cannot be put under its own child");
    return;
  }
  // Read before the move, because all three depend on the current parent.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  gameObject()->MoveUnder(parent);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale is
    // 0, the world value is kept instead of dividing.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)});
  }
}

int Transform::childCount() const {
  return static_cast<int>(gameObject()->children_.size());
}

// An index out of range throws, as vector::at does.
Transform* Transform::GetChild(int index) const {
  return gameObject()->children_.at(index)->transform();
}

int Transform::GetSiblingIndex() const {
  // A root has no parent list, so its place among the scene's roots counts.
  if (!parent_) return gameObject()->scene()->RootIndexOf(gameObject());
  auto& siblings = parent_->gameObject()->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == gameObject()) return static_cast<int>(i);
  return -1;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(position) : position);
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
  // Solves world = parent * local for the local rotation; normalizing removes the rounding drift
  // of the product.
  SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * rotation).Normalized() : rotation);
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  // How far the world placement stretches each of this object's own axes, measured along
  // that axis as it is turned in the world: a picture turned onto a page that is stretched
  // across keeps the stretch that reaches it.
  Matrix4x4 world = localToWorldMatrix();
  Quaternion turn = rotation();
  // Under an unturned parent scaled (4.76, 7, 1), a child of scale 1 turned 90 degrees about x has
  // its z axis along the parent's y, so the result is (4.76, 1, 7). A mirrored axis comes out
  // negative.
  auto along = [&](Vector3 axis) { return Vector3::Dot(turn * axis, world.MultiplyVector(axis)); };
  return {along(Vector3::right()), along(Vector3::up()), along(Vector3::forward())};
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  // The local matrix applies first, then the parent's.
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

}  // namespace engine
