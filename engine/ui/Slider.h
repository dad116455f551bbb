// A UI slider: a value kept inside [minValue, maxValue]; the progress bar of the HUD.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Slider : public ComponentOf<Slider> {
 public:
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  float value() const { return value_; }
  // Each setter clamps the value into the range, as the slider always does.
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  void SetValue(float value);
  // Where the value lies in the range, 0 to 1 (0 for an empty range).
  float normalizedValue() const;

 private:
  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
};

}  // namespace engine
