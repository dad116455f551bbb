/*
 * Finds the world point under the finger from the camera view recorded with the event, not the
 * camera's present one.
 */
#include "engine/input/Gesture.h"

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"

namespace engine {

Vector3 Gesture::GetTouchToWorldPoint(float depth) const {
  if (!camera) {
    Debug::LogError("GetTouchToWorldPoint: the scene has no main camera");
    return Vector3::zero();
  }
  return cameraView.ScreenToWorldPoint({position.x, position.y, depth});
}

}  // namespace engine
