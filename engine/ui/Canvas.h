// A screen-space canvas: the root of a tree of UI rectangles drawn over the scene. Its
// reference resolution (1080 × 1920, portrait) is scaled to fit the real screen: the scale is
// the smaller of width / 1080 and height / 1920, so the whole reference rectangle is always
// visible and the other dimension gets more room. Canvases draw by sorting order; a nested
// canvas shares its parent's order unless overrideSorting is set (the HUD icons lift
// themselves over the tutorial's overlay that way).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr Vector2 kReferenceResolution{1080, 1920};

  int sortingOrder = 0;
  bool overrideSorting = false;
  Vector2 referenceResolution = kReferenceResolution;

  // Screen pixels per canvas unit, for the current engine's screen.
  float scaleFactor() const;
  static float ScaleFactorFor(Vector2 referenceResolution);

  // The nearest canvas above this one, or null for a root canvas.
  Canvas* parentCanvas() const;
  Canvas* rootCanvas() const;
  // The order it is drawn in: its own when it is a root or overrides sorting, else its
  // parent canvas's.
  int renderOrder() const;
};

}  // namespace engine
