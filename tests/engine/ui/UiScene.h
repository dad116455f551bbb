// A canvas for the UI tests: a root object with Canvas and RectTransform, and children with
// RectTransforms placed as the tests say.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

inline RectTransform* MakeCanvas() {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  return root->AddComponent<RectTransform>();
}

inline RectTransform* MakeRect(const std::string& name, RectTransform* parent, Vector2 size,
                               Vector2 anchoredPosition = {0, 0}, Vector2 anchorMin = {0.5f, 0.5f},
                               Vector2 anchorMax = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
  GameObject* object = GameObject::Create(name, parent->transform());
  auto* rect = object->AddComponent<RectTransform>();
  rect->sizeDelta = size;
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = pivot;
  rect->SetAnchoredPosition(anchoredPosition);
  return rect;
}

}  // namespace engine::testing
