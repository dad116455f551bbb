#include "game/tutorial/PictureHand.h"

#include <cmath>

namespace game {

namespace {

// The world length of the transform's local axis `axis` (0 x, 1 y, 2 z).
float AxisLength(const Transform& transform, int axis) {
  Matrix4x4 m = transform.localToWorldMatrix();
  return std::sqrt(m.at(0, axis) * m.at(0, axis) + m.at(1, axis) * m.at(1, axis) +
                   m.at(2, axis) * m.at(2, axis));
}

}  // namespace

void PictureHand::OnEnable() {
  Transform* hand = transform();
  Transform* picture = hand->parent();
  if (!picture) return;
  // Undoing the picture's own turn leaves the hand in its page's frame, facing the camera.
  hand->SetLocalRotation(picture->localRotation().Inverse());
  hand->SetLocalScale(Vector3::one());
  auto fit = [&](int axis) {
    float length = AxisLength(*hand, axis);
    return length > 0 ? size / length : 1;
  };
  hand->SetLocalScale({fit(0), fit(1), fit(2)});
  hand->SetPosition(picture->position() + hand->rotation() * offset);
}

}  // namespace game
