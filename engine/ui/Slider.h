// A UI slider: a value kept inside [minValue, maxValue]; the progress bar of the HUD. Its
// fill rectangle, when it has one, is stretched across its parent from the start edge to the
// value's place in the range, so the bar shows the value.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Slider : public ComponentOf<Slider> {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Direction direction = Direction::LeftToRight;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  float value() const { return value_; }
  // Each setter clamps the value into the range, as the slider always does.
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  void SetValue(float value);
  // Where the value lies in the range, 0 to 1 (0 for an empty range).
  float normalizedValue() const;

  // Sets the fill rectangle's anchors from the value; the setters call it.
  void UpdateVisuals();

 protected:
  void OnEnable() override;

 private:
  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
};

}  // namespace engine
