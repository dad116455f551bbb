// Scene pieces the touch, physics and UI tests share: a main camera, boxes to touch, and a
// journal of the touch service's events as the handlers saw them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/TouchService.h"
#include "engine/main/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace engine::testing {

// At (0, 0, -10) looking along +z, unless placed otherwise.
inline Camera* MakeMainCamera(Vector3 position = {0, 0, -10},
                              Quaternion rotation = Quaternion::identity()) {
  GameObject* object = GameObject::Create("Main Camera");
  object->tag = Camera::kMainCameraTag;
  object->transform()->SetPosition(position);
  object->transform()->SetRotation(rotation);
  return object->AddComponent<Camera>();
}

inline BoxCollider* MakeBox(const std::string& name, Vector3 position, Vector3 size = {2, 2, 0.2f},
                            Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetPosition(position);
  auto* box = object->AddComponent<BoxCollider>();
  box->size = size;
  return box;
}

// Where the main camera shows a world point.
inline Vector2 ScreenOf(Vector3 world) {
  Vector3 screen = Camera::main()->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

// Runs `frames` headless frames.
inline void Frames(Engine& engine, int frames = 1) {
  for (int i = 0; i < frames; ++i) engine.Step(Engine::kFixedStep);
}

// Lines such as "start Box", "down -", "up Box", "swipe Left", in delivery order.
class TouchJournal {
 public:
  explicit TouchJournal(TouchService& touches) {
    touches.onTouchStart.Subscribe([this](const Gesture& g) { Note("start", g); });
    touches.onTouchDown.Subscribe([this](const Gesture& g) { Note("down", g); });
    touches.onTouchUp.Subscribe([this](const Gesture& g) { Note("up", g); });
    touches.onSwipeEnd.Subscribe([this](const Gesture& g) {
      lines.push_back(std::string("swipe ") + SwipeDirectionName(g.swipe));
      gestures.push_back(g);
    });
  }
  // The lines so far, then forgets them.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    gestures.clear();
    return taken;
  }

  std::vector<std::string> lines;
  std::vector<Gesture> gestures;

 private:
  void Note(const char* what, const Gesture& g) {
    lines.push_back(std::string(what) + " " + (g.pickedObject ? g.pickedObject->name : "-"));
    gestures.push_back(g);
  }
};

}  // namespace engine::testing
