#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

Camera* FindMain(GameObject& object) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.tag == Camera::kMainCameraTag) {
    auto* camera = object.GetComponent<Camera>();
    if (camera && camera->enabled()) return camera;
  }
  Transform* t = object.transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (Camera* found = FindMain(*t->GetChild(i)->gameObject())) return found;
  return nullptr;
}

}  // namespace

Camera* Camera::main() {
  Scene& scene = Engine::Current().scene();
  for (int i = 0; i < scene.rootCount(); ++i)
    if (Camera* found = FindMain(*scene.GetRoot(i))) return found;
  return nullptr;
}

}  // namespace engine
