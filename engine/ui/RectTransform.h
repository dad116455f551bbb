// The placement of a UI element inside its parent's rectangle, next to the object's
// Transform: anchors (fractions of the parent rectangle), pivot (a fraction of its own),
// size beyond the anchored span, and the anchored position of the pivot. The top rectangle of
// a canvas (one whose parent has no RectTransform) covers the whole screen. The HUD, the
// windows, the scrapbook's drop area and the buttons are placed with it; the renderer draws
// images and labels into screenRect().
//
// The anchored position is the Transform's local x and y, in canvas units, so animating the
// local position moves the element; the local scale scales the rectangle about its pivot and
// everything inside it. Rotation is drawn but not hit-tested: rectangles stay axis-aligned.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform : public ComponentOf<RectTransform, Component> {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};  // canvas units

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);

  // In screen pixels, origin bottom left.
  Rect screenRect() const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // The rectangle this one is placed in; null at the top of a canvas.
  RectTransform* parentRect() const;

 private:
  struct Placement {
    Rect rect;              // pixels
    Vector2 unitsToPixels;  // pixels per canvas unit inside it, per axis
  };
  Placement Resolve() const;
};

}  // namespace engine
