/*
 * Works out an element's pixel rectangle from its anchors, size, pivot and scale. Resolve climbs
 * the parents to the top rectangle, then builds each one from its parent's rectangle and pixels
 * per unit on the way back. No result is kept, so a moved parent shows at the next call, whose
 * cost grows with the depth of the tree.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/EngineParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenSize.h"
#include "engine/input/Gesture.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

Vector2 Times(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}

}  // namespace

Vector2 RectTransform::anchoredPosition() const {
  Vector3 local = transform()->localPosition();
  return {local.x, local.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  Vector3 local = transform()->localPosition();
  transform()->SetLocalPosition({position.x, position.y, local.z});
}

Rect RectTransform::screenRect() const {
  return Resolve().rect;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  return screenRect().Contains(screenPoint);
}

RectTransform* RectTransform::parentRect() const {
  // Only the direct parent counts: a plain object in between makes this rectangle a top one.
  Transform* parent = transform()->parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Placement RectTransform::Resolve() const {
  RectTransform* parent = parentRect();
  if (!parent) {
    const ScreenSize& screen = *EngineParts::Current().screen;
    auto* canvas = GetComponent<Canvas>();
    float scale =
        canvas ? canvas->scaleFactor() : Canvas::ScaleFactorFor(Canvas::kReferenceResolution);
    // The anchors, size and local scale of a top rectangle are not used.
    return {Rect(0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)),
            {scale, scale}};
  }
  Placement outer = parent->Resolve();
  Vector2 origin{outer.rect.x, outer.rect.y};
  Vector2 span{outer.rect.width, outer.rect.height};
  Vector2 lo = origin + Times(span, anchorMin);
  Vector2 hi = origin + Times(span, anchorMax);
  Vector3 scale3 = transform()->localScale();
  Vector2 scale{scale3.x, scale3.y};
  // Anchors 0 to 1 across a 1080-pixel parent with sizeDelta -100, at one pixel per unit and scale
  // 1, give 980 pixels.
  Vector2 size = Times(hi - lo + Times(sizeDelta, outer.unitsToPixels), scale);
  // The anchored position is the pivot's offset from the pivot's point in the anchor box.
  Vector2 reference = lo + Times(hi - lo, pivot);
  Vector2 pivotAt = reference + Times(anchoredPosition(), outer.unitsToPixels);
  // Taking the corner from the already scaled size keeps the pivot in place when the scale
  // changes.
  Vector2 corner = pivotAt - Times(size, pivot);
  return {Rect(corner.x, corner.y, size.x, size.y), Times(outer.unitsToPixels, scale)};
}

// The gesture's question is the UI's to answer: the touches lie below the UI and know no
// rectangles.
bool Gesture::IsOverRectTransform(const RectTransform* rect) const {
  return rect && rect->ContainsScreenPoint(position);
}

}  // namespace engine
