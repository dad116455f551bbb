/*
 * Sums the widths of the active children that have a RectTransform, then places them from left to
 * right in a second pass that must skip the same ones.
 */
#include "game/ui/RowLayout.h"

#include "engine/ui/RectTransform.h"

namespace game {

void RowLayout::LateUpdate() {
  Transform* row = transform();
  float width = 0;
  int count = 0;
  for (int i = 0; i < row->childCount(); ++i) {
    GameObject* child = row->GetChild(i)->gameObject();
    auto* rect = child->GetComponent<RectTransform>();
    if (!child->activeSelf() || !rect) continue;
    width += rect->sizeDelta.x;
    ++count;
  }
  if (count == 0) return;
  width += spacing * static_cast<float>(count - 1);
  // Three children 100 wide with spacing 20 make 340; a maxWidth of 170 gives scale 0.5, and x
  // starts at -85.
  const float scale = maxWidth > 0 && width > maxWidth ? maxWidth / width : 1;
  float x = -width * scale * 0.5f;
  for (int i = 0; i < row->childCount(); ++i) {
    GameObject* child = row->GetChild(i)->gameObject();
    auto* rect = child->GetComponent<RectTransform>();
    if (!child->activeSelf() || !rect) continue;
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    child->transform()->SetLocalScale(Vector3::one() * scale);
    // x is the child's left edge, while the anchored position places its pivot.
    rect->SetAnchoredPosition({x + rect->sizeDelta.x * rect->pivot.x * scale, 0});
    x += (rect->sizeDelta.x + spacing) * scale;
  }
}

}  // namespace game
