// A camera. The main camera is the first enabled camera on an active object tagged
// "MainCamera"; the game shakes it, moves it and projects touches with it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Camera : public ComponentOf<Camera> {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  static Camera* main();
};

}  // namespace engine
