/*
 * Works out a canvas's pixel scale from the current screen, and its root and draw order by walking
 * up the Transform parents.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/EngineParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenSize.h"

namespace engine {

float Canvas::ScaleFactorFor(Vector2 referenceResolution) {
  const ScreenSize& screen = *EngineParts::Current().screen;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // A 1080 by 2400 screen gives min(1, 1.25) = 1 for the default reference.
  return std::min(static_cast<float>(screen.width) / referenceResolution.x,
                  static_cast<float>(screen.height) / referenceResolution.y);
}

float Canvas::scaleFactor() const {
  return ScaleFactorFor(referenceResolution);
}

Canvas* Canvas::parentCanvas() const {
  // Starts at the parent, so a canvas never finds itself.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* canvas = t->GetComponent<Canvas>()) return canvas;
  return nullptr;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* canvas = this;
  while (Canvas* parent = canvas->parentCanvas()) canvas = parent;
  return const_cast<Canvas*>(canvas);
}

int Canvas::renderOrder() const {
  Canvas* parent = parentCanvas();
  // The recursion ends at a root or at the first canvas that overrides sorting.
  return parent && !overrideSorting ? parent->renderOrder() : sortingOrder;
}

}  // namespace engine
