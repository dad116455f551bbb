/*
 * Keeps the value in range and mirrors it in the fill rectangle's anchors. Each setter ends in
 * SetValue, which clamps and then redraws the fill.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine {

void Slider::SetMinValue(float minValue) {
  minValue_ = minValue;
  SetValue(value_);
}

void Slider::SetMaxValue(float maxValue) {
  maxValue_ = maxValue;
  SetValue(value_);
}

void Slider::SetValue(float value) {
  // std::clamp needs ordered bounds, and moving the range from 0–1 to 5–10 passes through 5–1 when
  // the minimum is set first.
  value_ = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  return maxValue_ == minValue_ ? 0 : (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::UpdateVisuals() {
  RectTransform* fill = fillRect.get();
  if (!fill) return;
  float t = normalizedValue();
  switch (direction) {
    case Direction::LeftToRight:
      fill->anchorMin = {0, 0};
      fill->anchorMax = {t, 1};
      break;
    case Direction::RightToLeft:
      // The fill grows from the right: at t = 0.25 it spans 0.75 to 1.
      fill->anchorMin = {1 - t, 0};
      fill->anchorMax = {1, 1};
      break;
    case Direction::BottomToTop:
      fill->anchorMin = {0, 0};
      fill->anchorMax = {1, t};
      break;
    case Direction::TopToBottom:
      fill->anchorMin = {0, 1 - t};
      fill->anchorMax = {1, 1};
      break;
  }
}

void Slider::OnEnable() {
  // The direction and fill rectangle are plain fields that may have been set without any setter
  // running.
  UpdateVisuals();
}

}  // namespace engine
